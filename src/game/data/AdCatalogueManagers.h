#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/OrderedMap.h"
#include "game/data/Rows.h"
#include "game/data/TableManagers.h"

namespace game {

// The ad-slot table and its indexes: slot id -> row and placement ids, placement id -> slot,
// base format -> (sub-type -> slot). A repeated sub-type within a base format or a repeated
// placement id ends the loading with std::invalid_argument, as the table must not hold one.
class Excel_广告位类型_DataManager {
 public:
  using Placements = std::vector<std::string>;
  using SubTypeMap = OrderedMap<int32_t, const 广告位类型*>;

  std::optional<RowDic<广告位类型>> 广告位类型DataDic;
  std::optional<OrderedMap<int32_t, Placements>> 广告位ListDic;
  std::optional<OrderedMap<std::string, const 广告位类型*>> idTypeDic;
  std::optional<OrderedMap<int32_t, SubTypeMap>> 五大类内容Dic;

  void LoadData();
  // (slot row, its placement ids); (null, null) when there is no such slot.
  std::pair<const 广告位类型*, const Placements*> GetData(int32_t typeID);
  // The slot of base format `type` and sub-type `code`, with its placement ids.
  std::pair<const 广告位类型*, const Placements*> GetData(int32_t type, int32_t code);
  // Sub-type -> slot of one base format; empty when the format has none.
  SubTypeMap GetTypeList(int32_t type);
  Placements Get广告位类型List(const 广告位类型* data);
  // The slot that owns placement id `id` (exact match), or null.
  const 广告位类型* GetTypeData(std::string_view id);
};

// The ad-kind table and its indexes: kind -> row and slot ids, base format -> kinds.
class Excel_广告类型_DataManager {
 public:
  std::optional<RowDic<广告类型>> 广告DataDic;
  std::optional<OrderedMap<int32_t, std::vector<int32_t>>> 广告ListDic;
  std::optional<OrderedMap<int32_t, std::vector<const 广告类型*>>> 广告TypeListDic;
  std::optional<std::vector<const 广告类型*>> 广告类型List;

  void LoadData();
  // (kind row, its slot ids); (null, empty list) when the kind is missing.
  std::pair<const 广告类型*, std::vector<int32_t>> GetData(int32_t adsType);
  const std::vector<const 广告类型*>& GetList();
  // The slot ids of a kind row of this table; std::out_of_range for a kind it does not hold.
  const std::vector<int32_t>& Get广告位ID类型List(const 广告类型* type);
  // The kinds of base format `type` in sheet order; std::out_of_range for a format without kinds.
  const std::vector<const 广告类型*>& GetTypeList(int32_t type);
};

}  // namespace game
