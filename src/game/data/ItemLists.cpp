/*
 * Turns item-list texts into item lines: Utils reads the text, and each id is then looked up in
 * the item table so that screens get the row along with the amount. The row is a borrowed pointer
 * into the loaded table, and an id without a row still yields a line, with null data.
 */
#include "game/data/ItemLists.h"

#include "game/core/Services.h"
#include "game/core/Utils.h"
#include "game/data/GameDataManager.h"

namespace game {

const 道具* ItemLists::ItemRow(int32_t itemId) {
  GameDataManager* data = Service<GameDataManager>();
  // Both the manager and its table may be absent, for instance before loading, and either case
  // gives null.
  return data && data->道具Data ? data->道具Data->GetData(itemId) : nullptr;
}

const 道具* ItemLists::RowOf(const ItemData& item) { return item.data ? item.data : ItemRow(item.itemId); }

OrderedMap<int, ItemData> ItemLists::StrToItemDic(std::string_view str) {
  OrderedMap<int, ItemData> result;
  for (const auto& [id, amount] : Utils::StrToNumDic(str)) {
    ItemData item;
    item.itemId = id;
    item.num = amount;
    item.data = ItemRow(id);
    result.insert(id, item);
  }
  return result;
}

OrderedMap<int, ItemData> ItemLists::StrToItemsDic(std::string_view str) {
  OrderedMap<int, ItemData> result;
  for (const auto& [id, line] : Utils::StrToNumRatioDic(str)) {
    ItemData item;
    item.itemId = id;
    item.num = line.num;
    item.ratio = line.ratio;
    item.data = ItemRow(id);
    result.insert(id, item);
  }
  return result;
}

}  // namespace game
