#pragma once
#include <cstdint>
#include <string_view>

#include "game/core/OrderedMap.h"
#include "game/data/ItemData.h"

namespace game {

class 道具;

// The item-list texts of the design tables read as item lines, each with its row of the item
// table attached (null when the table has no such row or is not loaded). The texts' rules and
// their errors (DataError) are those of Utils::StrToNumDic.
class ItemLists {
 public:
  // "1001_5|1002_1"
  static OrderedMap<int, ItemData> StrToItemDic(std::string_view str);
  // Pairs with a chance, "1001_5#0.25|1002_1#0.5": item lines with `ratio` set.
  static OrderedMap<int, ItemData> StrToItemsDic(std::string_view str);

  // The item table's row of `itemId`, null when there is none or the tables are not loaded.
  static const 道具* ItemRow(int32_t itemId);
  // The row an item line carries, else the item table's row of its id.
  static const 道具* RowOf(const ItemData& item);
};

}  // namespace game
