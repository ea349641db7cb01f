#include "game/data/DropTables.h"

#include "game/core/Utils.h"
#include "game/data/GameDataManager.h"

namespace game {
namespace {
const ItemMap kNothing;

// The drops text of the first row, in sheet order, whose interval [概率区间左, 概率区间右) holds
// k; the table is loaded first when its map is missing or empty, as its own GetItems does.
template <class Manager, class Row>
const std::string* TextFor(Manager* table, std::optional<RowDic<Row>> Manager::*dic, int32_t k) {
  if (!table) return nullptr;
  std::optional<RowDic<Row>>& rows = table->*dic;
  if (!rows || rows->empty()) table->LoadData();
  if (!rows) return nullptr;
  for (const auto& [key, row] : *rows)
    if (row->概率区间左() <= k && k < row->概率区间右()) return &row->道具();
  return nullptr;
}
}  // namespace

const ItemMap& DropTables::Parsed(const std::string& text) {
  auto it = parsed_.find(text);
  if (it != parsed_.end()) return it->second;
  ItemMap items = Utils::StrToNumDic(text);  // a text that does not parse is not kept
  return parsed_.emplace(text, std::move(items)).first->second;
}

std::pair<const 掉落池子*, const ItemMap*> DropTables::Pool(GameDataManager& g, int32_t poolId) {
  const 掉落池子* pool = g.掉落池子Data ? g.掉落池子Data->GetData(poolId) : nullptr;
  if (!pool) return {nullptr, &kNothing};
  return {pool, &Parsed(pool->固定掉落())};
}

const ItemMap& DropTables::Draw(GameDataManager& g, int32_t poolId, int32_t k) {
  const std::string* text = nullptr;
  switch (poolId) {
    case 117:
      text = TextFor(g.通用掉落池Data.get(), &Excel_通用掉落池_DataManager::通用掉落池DataDic, k);
      break;
    case 118:
      text = TextFor(g.纯享掉落池Data.get(), &Excel_纯享掉落池_DataManager::纯享掉落池DataDic, k);
      break;
    case 119:
      text = TextFor(g.插屏掉落池Data.get(), &Excel_插屏掉落池_DataManager::插屏掉落池DataDic, k);
      break;
    case 120:
      text = TextFor(g.Banner掉落池Data.get(), &Excel_Banner掉落池_DataManager::Banner掉落池DataDic, k);
      break;
    case 121:
      text = TextFor(g.原生掉落池Data.get(), &Excel_原生掉落池_DataManager::原生掉落池DataDic, k);
      break;
    default:
      break;
  }
  return text ? Parsed(*text) : kNothing;
}

}  // namespace game
