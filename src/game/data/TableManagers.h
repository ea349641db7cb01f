#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/ItemMap.h"
#include "game/core/OrderedMap.h"
#include "game/data/Rows.h"

namespace game {

// Key -> row, in sheet order. Rows are owned by the table loader; managers only point at them.
template <class Row>
using RowDic = OrderedMap<int32_t, const Row*>;

// Each manager builds its maps from the loader's rows on the first lookup, and again whenever a
// lookup finds a map missing or empty (so an empty table is retried on every lookup). A repeated
// key keeps the first row and writes the table's message to the error log.

// --- progression tables

class Excel_图鉴_DataManager {
 public:
  std::optional<RowDic<图鉴>> 图鉴DataDic;
  std::optional<std::vector<int32_t>> 图鉴List;

  void LoadData();
  const 图鉴* GetData(int32_t Id);
  const RowDic<图鉴>& GetDic();
  // The ids in sheet order; the same stored list on every call.
  const std::vector<int32_t>& GetList();
};

class Excel_图鉴经验_DataManager {
 public:
  std::optional<RowDic<图鉴经验>> 图鉴经验DataDic;

  void LoadData();
  const 图鉴经验* GetData(int32_t 等级);
  const RowDic<图鉴经验>& GetDic();
};

class Excel_成就_DataManager {
 public:
  std::optional<RowDic<成就>> 成就DataDic;
  std::vector<int32_t> 成就List;

  void LoadData();
  const 成就* GetData(int32_t id);
  const RowDic<成就>& GetDic();
  // A fresh list of the ids on every call.
  std::vector<int32_t> GetList();
};

class Excel_成就经验_DataManager {
 public:
  std::optional<RowDic<成就经验>> 成就经验DataDic;
  std::vector<int32_t> 成就经验List;

  void LoadData();
  const 成就经验* GetData(int32_t 等级);
  const RowDic<成就经验>& GetDic();
  std::vector<int32_t> GetList();
};

class Excel_技能列表_DataManager {
 public:
  std::optional<RowDic<技能列表>> 技能列表DataDic;
  std::vector<int32_t> 技能列表List;

  void LoadData();
  const 技能列表* GetData(int32_t ID);
  const RowDic<技能列表>& GetDic();
  std::vector<int32_t> GetList();
};

class Excel_时间关卡_DataManager {
 public:
  std::optional<RowDic<时间关卡>> 时间关卡DataDic;

  void LoadData();
  const 时间关卡* GetData(int32_t level);
  const RowDic<时间关卡>& GetDic();
};

class Excel_经验等级_DataManager {
 public:
  std::optional<RowDic<经验等级>> 经验等级DataDic;

  void LoadData();
  // The row of player level `layeer`: key `layeer` + 1000.
  const 经验等级* GetData(int32_t layeer);
  const RowDic<经验等级>& GetDic();
};

class Excel_职业_DataManager {
 public:
  std::optional<RowDic<职业>> 职业DataDic;
  std::vector<int32_t> 职业List;

  void LoadData();
  const 职业* GetData(int32_t ID);
  const RowDic<职业>& GetDic();
  std::vector<int32_t> GetList();
};

class Excel_行为_DataManager {
 public:
  std::optional<RowDic<行为>> 行为DataDic;
  std::vector<int32_t> 行为List;

  void LoadData();
  const 行为* GetData(int32_t id);
  const RowDic<行为>& GetDic();
  std::vector<int32_t> GetList();
};

class Excel_道具_DataManager {
 public:
  std::optional<RowDic<道具>> 道具DataDic;

  void LoadData();
  const 道具* GetData(int32_t itemID);
  const RowDic<道具>& GetDic();
};

// --- drop pools

class Excel_掉落池子_DataManager {
 public:
  std::optional<RowDic<掉落池子>> 掉落池子DataDic;

  void LoadData();
  const 掉落池子* GetData(int32_t id);
  // The pool row and a new map of its fixed drops; (null, empty map) when there is no such pool.
  // A malformed fixed-drop text throws DataError.
  std::pair<const 掉落池子*, ItemMap> GetItems(int32_t id);
};

// The five weighted tables share one form: the first row (in sheet order) whose interval
// [概率区间左, 概率区间右) holds the draw pays its `道具`.
#define AC_WEIGHTED_POOL_MANAGER(Table)                 \
  class Excel_##Table##_DataManager {                   \
   public:                                              \
    std::optional<RowDic<Table>> Table##DataDic;        \
    void LoadData();                                    \
    const Table* GetData(int32_t id);                   \
    ItemMap GetItems(int32_t randomID);                 \
  };

AC_WEIGHTED_POOL_MANAGER(Banner掉落池)
AC_WEIGHTED_POOL_MANAGER(原生掉落池)
AC_WEIGHTED_POOL_MANAGER(插屏掉落池)
AC_WEIGHTED_POOL_MANAGER(纯享掉落池)
AC_WEIGHTED_POOL_MANAGER(通用掉落池)
#undef AC_WEIGHTED_POOL_MANAGER

}  // namespace game
