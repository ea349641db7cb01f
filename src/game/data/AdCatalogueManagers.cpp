/*
 * Builds lookup indexes over the ad-slot and ad-kind rows that the table loader hands out, and
 * answers queries from them. Each query first checks an index it reads and runs LoadData when that
 * is unset or empty, so callers need no loading call. The indexes hold plain row pointers and own
 * no rows. LoadData replaces every index of its class, so pointers and references into an index,
 * returned by earlier queries, end with a reload.
 */
#include "game/data/AdCatalogueManagers.h"

#include <stdexcept>

#include "game/core/Services.h"
#include "game/data/GameDataManager.h"
#include "game/core/Utils.h"

namespace game {

namespace {

template <class Row>
std::vector<const Row*> LoaderRows() {
  GameDataManager* holder = Service<GameDataManager>();
  if (!holder || !holder->tableLoader()) return {};
  return holder->tableLoader()->GetDataList<Row>();
}

// An index that is set but empty also counts as missing, so a query made before the table loader
// exists loads again next time.
template <class T>
bool Missing(const std::optional<T>& index) {
  return !index || index->empty();
}

// Splits at every "|", keeping empty parts.
std::vector<std::string> SplitPlacements(const std::string& text) {
  // "a||b" gives "a", "" and "b"; an empty text gives one empty part, not an empty list.
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t pos = text.find('|', start);
    parts.push_back(text.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
    if (pos == std::string::npos) return parts;
    start = pos + 1;
  }
}

}  // namespace

// --- 广告位类型

void Excel_广告位类型_DataManager::LoadData() {
  // All four maps are set before any row is read, so queries can dereference them even when the
  // loader gives no rows.
  广告位类型DataDic.emplace();
  广告位ListDic.emplace();
  idTypeDic.emplace();
  五大类内容Dic.emplace();
  for (const 广告位类型* row : LoaderRows<广告位类型>()) {
    if (!row) continue;
    SubTypeMap& subTypes = (*五大类内容Dic)[row->五大类型()];
    if (!subTypes.insert(row->细分类型(), row))
      throw std::invalid_argument("广告位类型 五大类型 " + std::to_string(row->五大类型()) + " 的细分类型 " +
                                  std::to_string(row->细分类型()) + " 重复 (id " + std::to_string(row->id()) + ")");
    广告位类型DataDic->insert(row->id(), row);
    // A row with "x|y" keeps both ids in text order here and gets two idTypeDic entries, x and y,
    // pointing to the same row.
    Placements parts = SplitPlacements(row->广告位id());
    广告位ListDic->insert(row->id(), parts);
    for (const std::string& part : parts)
      if (!idTypeDic->insert(part, row))
        throw std::invalid_argument("广告位类型 广告位id \"" + part + "\" 重复 (id " + std::to_string(row->id()) + ")");
  }
}

std::pair<const 广告位类型*, const Excel_广告位类型_DataManager::Placements*> Excel_广告位类型_DataManager::GetData(
    int32_t typeID) {
  if (Missing(广告位类型DataDic) || Missing(广告位ListDic)) LoadData();
  const 广告位类型* const* row = 广告位类型DataDic->find(typeID);
  const Placements* ids = 广告位ListDic->find(typeID);
  if (!row || !ids) return {nullptr, nullptr};
  return {*row, ids};
}

std::pair<const 广告位类型*, const Excel_广告位类型_DataManager::Placements*> Excel_广告位类型_DataManager::GetData(
    int32_t type, int32_t code) {
  if (Missing(五大类内容Dic) || Missing(广告位ListDic)) LoadData();
  const SubTypeMap* subTypes = 五大类内容Dic->find(type);
  if (!subTypes) return {nullptr, nullptr};
  const 广告位类型* const* row = subTypes->find(code);
  if (!row) return {nullptr, nullptr};
  // Placement ids are keyed by the row's own id, not by `code`, hence this second lookup.
  const Placements* ids = 广告位ListDic->find((*row)->id());
  if (!ids) return {nullptr, nullptr};
  return {*row, ids};
}

Excel_广告位类型_DataManager::SubTypeMap Excel_广告位类型_DataManager::GetTypeList(int32_t type) {
  if (Missing(五大类内容Dic)) LoadData();
  const SubTypeMap* subTypes = 五大类内容Dic->find(type);
  return subTypes ? *subTypes : SubTypeMap{};
}

Excel_广告位类型_DataManager::Placements Excel_广告位类型_DataManager::Get广告位类型List(const 广告位类型* data) {
  if (Missing(广告位ListDic)) LoadData();
  if (!data) return {};
  const Placements* ids = 广告位ListDic->find(data->id());
  return ids ? *ids : Placements{};
}

const 广告位类型* Excel_广告位类型_DataManager::GetTypeData(std::string_view id) {
  if (Missing(idTypeDic)) LoadData();
  const 广告位类型* const* row = idTypeDic->find(std::string(id));
  return row ? *row : nullptr;
}

// --- 广告类型

void Excel_广告类型_DataManager::LoadData() {
  广告DataDic.emplace();
  广告ListDic.emplace();
  广告TypeListDic.emplace();
  // The list stays as the loader gave it, null entries included; the loop skips those for the
  // other three indexes.
  广告类型List = LoaderRows<广告类型>();
  for (const 广告类型* row : *广告类型List) {
    if (!row) continue;
    广告DataDic->insert(row->id(), row);
    (*广告TypeListDic)[row->类型()].push_back(row);
    // Text that does not parse throws DataError here and ends the load at this row.
    std::vector<int32_t> slots = Utils::StrToItemList(row->对应广告id());
    广告ListDic->insert(row->id(), std::move(slots));
  }
}

std::pair<const 广告类型*, std::vector<int32_t>> Excel_广告类型_DataManager::GetData(int32_t adsType) {
  // Checking one index is enough, as LoadData sets 广告ListDic in the same run.
  if (Missing(广告DataDic)) LoadData();
  const 广告类型* const* row = 广告DataDic->find(adsType);
  const std::vector<int32_t>* slots = 广告ListDic->find(adsType);
  if (!row || !slots) return {nullptr, {}};
  return {*row, *slots};
}

const std::vector<const 广告类型*>& Excel_广告类型_DataManager::GetList() {
  if (Missing(广告类型List)) LoadData();
  return *广告类型List;
}

const std::vector<int32_t>& Excel_广告类型_DataManager::Get广告位ID类型List(const 广告类型* type) {
  if (Missing(广告ListDic)) LoadData();
  // Only the id of `type` is used; a null `type` ends in the same exception as an unknown kind,
  // with 0 in the message.
  const std::vector<int32_t>* slots = type ? 广告ListDic->find(type->id()) : nullptr;
  if (!slots) throw std::out_of_range("广告类型 has no kind " + std::to_string(type ? type->id() : 0));
  return *slots;
}

const std::vector<const 广告类型*>& Excel_广告类型_DataManager::GetTypeList(int32_t type) {
  if (Missing(广告TypeListDic)) LoadData();
  const std::vector<const 广告类型*>* kinds = 广告TypeListDic->find(type);
  if (!kinds) throw std::out_of_range("广告类型 has no kind of format " + std::to_string(type));
  return *kinds;
}

}  // namespace game
