/*
 * Turns the table loader's flat row lists into maps by integer key, one manager for each table. A
 * lookup tests its map with Missing, runs LoadData when the map is unset or empty, and then reads
 * the row through Lookup. LoadData goes through BuildDic and LoaderRows to the GameDataManager
 * service, so that service and its loader must be in place before a lookup can find rows. The maps
 * hold bare pointers to the loader's rows and must not be used after its sheets are gone. The
 * weighted pools add a second kind of search, by interval instead of by key.
 */
#include "game/data/TableManagers.h"

#include "engine/Log.h"
#include "game/core/Services.h"
#include "game/core/Utils.h"
#include "game/data/GameDataManager.h"

namespace game {

namespace {

// Gives an empty list, not an error, while the service or its loader is absent. A manager asked
// too early therefore ends up with an empty map, which Missing treats as not loaded, and the next
// lookup tries again.
template <class Row>
std::vector<const Row*> LoaderRows() {
  GameDataManager* holder = Service<GameDataManager>();
  if (!holder || !holder->tableLoader()) return {};
  return holder->tableLoader()->GetDataList<Row>();
}

// Builds a key -> row map, first row wins; `repeated` formats the error line for a later row.
template <class Row, class KeyFn, class MessageFn>
RowDic<Row> BuildDic(KeyFn key, MessageFn repeated, std::vector<int32_t>* keys = nullptr) {
  RowDic<Row> dic;
  for (const Row* row : LoaderRows<Row>()) {
    if (!row) continue;
    int32_t k = key(*row);
    // A refused insert means the key is already in the map. Rows with keys 3, 5, 3 leave two
    // entries, with 3 still pointing at the first row, and log one error for the third row.
    if (!dic.insert(k, row)) {
      engine::Log::Error(repeated(k));
      continue;
    }
    // Reached only for accepted rows, so the key list has no repeats and follows the same order as
    // the rows put into the map.
    if (keys) keys->push_back(k);
  }
  return dic;
}

// The lambda keeps the pointer, not a copy of the text, so `table` must outlive it; the callers
// pass string literals.
auto Message(const char* table) {
  return [table](int32_t key) { return std::string(table) + " 表格数据重复 " + std::to_string(key); };
}
auto PlainMessage() {
  return [](int32_t key) { return "表格数据重复 " + std::to_string(key); };
}

// An empty map counts as missing too, which is what causes the retry. After LoadData the optional
// holds a map even if no row was found, so callers may dereference it without a further test.
template <class Row>
bool Missing(const std::optional<RowDic<Row>>& dic) {
  return !dic || dic->empty();
}

// The optional must hold a map here, so callers run the Missing check first. find gives a pointer
// to the stored row pointer, or null for an unknown key, hence the test before the second
// dereference.
template <class Row>
const Row* Lookup(const std::optional<RowDic<Row>>& dic, int32_t key) {
  const Row* const* row = dic->find(key);
  return row ? *row : nullptr;
}

}  // namespace

// --- 图鉴

void Excel_图鉴_DataManager::LoadData() {
  // Starts a new list before BuildDic appends to it. Without this the first load would dereference
  // an unset optional, and a later one would append the ids behind the old ones.
  图鉴List.emplace();
  图鉴DataDic = BuildDic<图鉴>([](const 图鉴& r) { return r.Id(); }, Message("图鉴"), &*图鉴List);
}
const 图鉴* Excel_图鉴_DataManager::GetData(int32_t Id) {
  if (Missing(图鉴DataDic)) LoadData();
  return Lookup(图鉴DataDic, Id);
}
const RowDic<图鉴>& Excel_图鉴_DataManager::GetDic() {
  if (Missing(图鉴DataDic)) LoadData();
  return *图鉴DataDic;
}
const std::vector<int32_t>& Excel_图鉴_DataManager::GetList() {
  // Tests the list instead of the map, but LoadData fills both, so a first call here also readies
  // the map for GetData and GetDic.
  if (!图鉴List || 图鉴List->empty()) LoadData();
  return *图鉴List;
}

// --- 图鉴经验

void Excel_图鉴经验_DataManager::LoadData() {
  图鉴经验DataDic = BuildDic<图鉴经验>([](const 图鉴经验& r) { return r.等级(); }, Message("图鉴经验"));
}
const 图鉴经验* Excel_图鉴经验_DataManager::GetData(int32_t 等级) {
  if (Missing(图鉴经验DataDic)) LoadData();
  return Lookup(图鉴经验DataDic, 等级);
}
const RowDic<图鉴经验>& Excel_图鉴经验_DataManager::GetDic() {
  if (Missing(图鉴经验DataDic)) LoadData();
  return *图鉴经验DataDic;
}

// --- tables whose key list is rebuilt on every call

#define AC_LISTED_MANAGER(Table, KeyAccessor)                                                   \
  void Excel_##Table##_DataManager::LoadData() {                                                \
    Table##DataDic = BuildDic<Table>([](const Table& r) { return r.KeyAccessor(); }, Message(#Table)); \
  }                                                                                             \
  const RowDic<Table>& Excel_##Table##_DataManager::GetDic() {                                  \
    if (Missing(Table##DataDic)) LoadData();                                                    \
    return *Table##DataDic;                                                                     \
  }                                                                                             \
  std::vector<int32_t> Excel_##Table##_DataManager::GetList() {                                 \
    Table##List = GetDic().Keys();                                                              \
    return Table##List;                                                                         \
  }

// The second argument is the row accessor that supplies the key. GetList goes through GetDic and
// so loads the table when needed; it returns a copy, which a caller may change without touching
// the manager's own list. GetData is not part of the macro and is defined for each table below.
AC_LISTED_MANAGER(成就, Id)
AC_LISTED_MANAGER(成就经验, 等级)
AC_LISTED_MANAGER(技能列表, ID)
AC_LISTED_MANAGER(职业, ID)
AC_LISTED_MANAGER(行为, id)
#undef AC_LISTED_MANAGER

const 成就* Excel_成就_DataManager::GetData(int32_t id) {
  if (Missing(成就DataDic)) LoadData();
  return Lookup(成就DataDic, id);
}
const 成就经验* Excel_成就经验_DataManager::GetData(int32_t 等级) {
  if (Missing(成就经验DataDic)) LoadData();
  return Lookup(成就经验DataDic, 等级);
}
const 技能列表* Excel_技能列表_DataManager::GetData(int32_t ID) {
  if (Missing(技能列表DataDic)) LoadData();
  return Lookup(技能列表DataDic, ID);
}
const 职业* Excel_职业_DataManager::GetData(int32_t ID) {
  if (Missing(职业DataDic)) LoadData();
  return Lookup(职业DataDic, ID);
}
const 行为* Excel_行为_DataManager::GetData(int32_t id) {
  if (Missing(行为DataDic)) LoadData();
  return Lookup(行为DataDic, id);
}

// --- 时间关卡

void Excel_时间关卡_DataManager::LoadData() {
  时间关卡DataDic = BuildDic<时间关卡>([](const 时间关卡& r) { return r.关卡(); }, PlainMessage());
}
const 时间关卡* Excel_时间关卡_DataManager::GetData(int32_t level) {
  if (Missing(时间关卡DataDic)) LoadData();
  return Lookup(时间关卡DataDic, level);
}
const RowDic<时间关卡>& Excel_时间关卡_DataManager::GetDic() {
  if (Missing(时间关卡DataDic)) LoadData();
  return *时间关卡DataDic;
}

// --- 经验等级

void Excel_经验等级_DataManager::LoadData() {
  经验等级DataDic = BuildDic<经验等级>([](const 经验等级& r) { return r.ID(); }, PlainMessage());
}
// Level 5 reads key 1005. At the top of the range 2147483647 becomes key -2147482649, which simply
// finds no row unless the table has that key.
const 经验等级* Excel_经验等级_DataManager::GetData(int32_t layeer) {
  if (Missing(经验等级DataDic)) LoadData();
  // Wraps like the 32-bit sum it is, rather than overflowing.
  return Lookup(经验等级DataDic, static_cast<int32_t>(static_cast<uint32_t>(layeer) + 1000u));
}
const RowDic<经验等级>& Excel_经验等级_DataManager::GetDic() {
  if (Missing(经验等级DataDic)) LoadData();
  return *经验等级DataDic;
}

// --- 道具

void Excel_道具_DataManager::LoadData() {
  道具DataDic = BuildDic<道具>([](const 道具& r) { return r.Id(); }, Message("道具"));
}
const 道具* Excel_道具_DataManager::GetData(int32_t itemID) {
  if (Missing(道具DataDic)) LoadData();
  return Lookup(道具DataDic, itemID);
}
const RowDic<道具>& Excel_道具_DataManager::GetDic() {
  if (Missing(道具DataDic)) LoadData();
  return *道具DataDic;
}

// --- 掉落池子

void Excel_掉落池子_DataManager::LoadData() {
  掉落池子DataDic = BuildDic<掉落池子>([](const 掉落池子& r) { return r.id(); }, Message("掉落池子"));
}
const 掉落池子* Excel_掉落池子_DataManager::GetData(int32_t id) {
  if (Missing(掉落池子DataDic)) LoadData();
  return Lookup(掉落池子DataDic, id);
}
std::pair<const 掉落池子*, ItemMap> Excel_掉落池子_DataManager::GetItems(int32_t id) {
  ItemMap items;
  const 掉落池子* pool = GetData(id);
  // Leaves before any drop text is parsed, so the null row tells an unknown pool apart from a
  // known pool that has no fixed drops.
  if (!pool) return {nullptr, std::move(items)};
  for (auto& [item, num] : Utils::StrToNumDic(pool->固定掉落())) items[item] = num;
  return {pool, std::move(items)};
}

// --- weighted pools

#define AC_WEIGHTED_POOL(Table)                                                                  \
  void Excel_##Table##_DataManager::LoadData() {                                                 \
    Table##DataDic = BuildDic<Table>([](const Table& r) { return r.id(); }, Message(#Table));    \
  }                                                                                              \
  const Table* Excel_##Table##_DataManager::GetData(int32_t id) {                                \
    if (Missing(Table##DataDic)) LoadData();                                                     \
    return Lookup(Table##DataDic, id);                                                           \
  }                                                                                              \
  ItemMap Excel_##Table##_DataManager::GetItems(int32_t randomID) {                              \
    if (Missing(Table##DataDic)) LoadData();                                                     \
    for (auto& [key, row] : *Table##DataDic)                                                     \
      if (row->概率区间左() <= randomID && randomID < row->概率区间右()) return Utils::StrToNumDic(row->道具()); \
    return {};                                                                                   \
  }

// GetData takes a row id, while GetItems takes a draw and scans the rows in order. The right bound
// is excluded, so neighbours may share a number: with [0, 30) and [30, 100) a draw of 30 belongs
// to the second. Only the matching row's item text is parsed, and a draw outside all intervals
// gives an empty map.
AC_WEIGHTED_POOL(Banner掉落池)
AC_WEIGHTED_POOL(原生掉落池)
AC_WEIGHTED_POOL(插屏掉落池)
AC_WEIGHTED_POOL(纯享掉落池)
AC_WEIGHTED_POOL(通用掉落池)
#undef AC_WEIGHTED_POOL

}  // namespace game
