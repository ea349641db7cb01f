// Item lines read from an item-list text, with their item rows attached.
#include "game/core/Utils.h"
#include "game/data/GameDataManager.h"

namespace game {

OrderedMap<int, ItemData> Utils::StrToItemDic(std::string_view str) {
  OrderedMap<int, ItemData> result;
  for (const auto& [id, num] : StrToNumDic(str)) {
    ItemData item;
    item.itemId = id;
    item.num = num;
    if (GameDataManager::ins && GameDataManager::ins->道具Data) item.data = GameDataManager::ins->道具Data->GetData(id);
    result.insert(id, item);
  }
  return result;
}

}  // namespace game
