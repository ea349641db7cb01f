/*
 * Reads the daily task table from CSV text and checks it, collecting faults in a list instead of
 * stopping at the first bad cell. ReadTaskSheet records faults of form, and CheckTaskSheet copies
 * those and adds faults of content. ValidateTaskTable runs the whole path on the shipped table,
 * with the known item ids and action codes taken from the loader. Rows with faults stay in the
 * sheet, so a row being present does not mean that it passed.
 */
#include "game/data/TaskTable.h"

#include <tuple>
#include <unordered_map>

#include "engine/resources/Resources.h"
#include "game/core/DataError.h"
#include "game/core/Utils.h"
#include "game/data/Csv.h"
#include "game/data/GameDataManager.h"
#include "game/data/TableAssetLoader.h"

namespace game {

namespace {

// Exactly one of the two member pointers is set in each entry, and that choice decides whether a
// cell is copied as text or parsed as an integer. An entry with neither would make the parse go
// through a null member pointer.
struct Column {
  std::string_view name;
  int32_t 任务::*intMember = nullptr;
  std::string 任务::*textMember = nullptr;
};

const std::vector<Column>& Columns() {
  static const std::vector<Column> columns = {
      {"Id", &任务::Id},
      {"名字", nullptr, &任务::名字},
      {"介绍", nullptr, &任务::介绍},
      {"类型", &任务::类型},
      {"行为", &任务::行为},
      {"目标", &任务::目标},
      {"奖励", nullptr, &任务::奖励},
      {"权重", &任务::权重},
      {"每日必做", &任务::每日必做},
      {"Icon", nullptr, &任务::Icon},
  };
  return columns;
}

constexpr int32_t kTaskCounter = 5005;     // raised by claiming: a task on it would count itself
constexpr int32_t kMaxAmount = 100000000;  // one amount of a reward, as in the design tables
constexpr int32_t kMaxTarget = 1000000;
constexpr int32_t kMaxWeight = 1000000;

}  // namespace

// The pointer leads into `rows`, so it must not be kept beyond the sheet or across a change to
// that vector.
const 任务* TaskSheet::Find(int32_t id) const {
  for (const 任务& row : rows)
    if (row.Id == id) return &row;
  return nullptr;
}

TaskSheet ReadTaskSheet(std::string_view csvText, std::string fileLabel) {
  TaskSheet sheet;
  // Copied, not moved, because the lambda below still reads fileLabel for each problem.
  sheet.file = fileLabel;
  auto problem = [&](int line, std::string column, std::string value, std::string message) {
    sheet.problems.push_back({fileLabel, line, std::move(column), std::move(value), std::move(message)});
  };
  csv::Document doc = csv::Parse(csvText);
  for (auto& f : doc.faults) problem(f.line, "", "", f.message);
  if (doc.records.empty()) {
    problem(0, "", "", "no header row");
    return sheet;
  }
  const auto& columns = Columns();
  const csv::Record& header = doc.records.front();
  // Maps each known column to its field in the header, with -1 for not found, so the header may
  // list columns in any order. A header starting "名字,Id" gives 名字 position 0 and Id position 1. A
  // name given twice keeps its first position.
  std::vector<int> position(columns.size(), -1);
  for (size_t h = 0; h < header.fields.size(); ++h) {
    bool known = false;
    for (size_t c = 0; c < columns.size(); ++c) {
      if (columns[c].name != header.fields[h]) continue;
      known = true;
      if (position[c] >= 0) {
        problem(header.line, header.fields[h], header.fields[h], "column named twice in the header");
      } else {
        position[c] = int(h);
      }
    }
    if (!known) problem(header.line, header.fields[h], header.fields[h], "not a column of Task_任务_Sheet");
  }
  for (size_t c = 0; c < columns.size(); ++c)
    if (position[c] < 0)
      problem(header.line, std::string(columns[c].name), "", "column missing from the header");
  for (size_t r = 1; r < doc.records.size(); ++r) {
    const csv::Record& rec = doc.records[r];
    if (rec.fields.size() != header.fields.size())
      problem(rec.line, "", "",
              "row has " + std::to_string(rec.fields.size()) + " fields, the header " +
                  std::to_string(header.fields.size()));
    任务 row;
    for (size_t c = 0; c < columns.size(); ++c) {
      // Keeps short rows within bounds: in a row of 4 fields, a column at position 6 is skipped
      // and its member keeps the default. The wrong field count was already reported above.
      if (position[c] < 0 || size_t(position[c]) >= rec.fields.size()) continue;
      const std::string& cell = rec.fields[size_t(position[c])];
      if (columns[c].textMember) {
        row.*columns[c].textMember = cell;
      } else if (!Utils::TryParseInt(cell, row.*columns[c].intMember)) {
        problem(rec.line, std::string(columns[c].name), cell, "is not a 32-bit integer");
      }
    }
    // The row is kept even when a cell failed to parse. Both vectors must grow together, since
    // CheckTaskSheet finds the line of a row by its index.
    sheet.rows.push_back(std::move(row));
    sheet.lines.push_back(rec.line);
  }
  return sheet;
}

TaskSheet LoadTaskSheet() {
  std::string path =
      GameDataManager::ExampleDataLoaderResources::ResourcePath(std::string(TaskSheet::kSheetClass));
  std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load<engine::TextAsset>(path);
  if (!asset) {
    TaskSheet sheet;
    sheet.file = path + ".csv";
    // Stops CheckTaskSheet from also reporting that the table has no tasks, so a missing asset
    // yields one problem.
    sheet.missing = true;
    sheet.problems.push_back({sheet.file, 0, "", "", "sheet is missing; there are no daily tasks"});
    return sheet;
  }
  return ReadTaskSheet(asset->text, path + ".csv");
}

std::vector<DataProblem> CheckTaskSheet(const TaskSheet& sheet, const std::unordered_set<int32_t>& itemIds,
                                        const std::unordered_set<int32_t>& actionIds) {
  std::vector<DataProblem> out = sheet.problems;
  auto add = [&](int line, std::string column, std::string value, std::string message) {
    out.push_back({sheet.file, line, std::move(column), std::move(value), std::move(message)});
  };
  std::unordered_map<int32_t, int> seen;
  for (size_t i = 0; i < sheet.rows.size(); ++i) {
    const 任务& r = sheet.rows[i];
    int line = i < sheet.lines.size() ? sheet.lines[i] : 0;
    if (r.Id <= 0) add(line, "Id", std::to_string(r.Id), "a task id must be positive");
    if (!seen.emplace(r.Id, line).second)
      add(line, "Id", std::to_string(r.Id), "repeats the id of line " + std::to_string(seen[r.Id]));
    if (r.名字.empty()) add(line, "名字", "", "a task needs a name");
    if (r.类型 < 1 || r.类型 > 4) add(line, "类型", std::to_string(r.类型), "is not a task kind 1 .. 4");
    if (r.类型 == int32_t(TaskKind::Action)) {
      if (!actionIds.count(r.行为)) add(line, "行为", std::to_string(r.行为), "is not an action of 行为");
      if (r.行为 == kTaskCounter)
        add(line, "行为", std::to_string(r.行为), "claiming a task raises 5005: a task cannot count it");
    }
    if (r.目标 < 1 || r.目标 > kMaxTarget)
      add(line, "目标", std::to_string(r.目标), "a task's target must be 1 .. " + std::to_string(kMaxTarget));
    ItemMap reward;
    // If the parse throws, the assignment never happens and `reward` stays empty. The loop below
    // then does nothing, and the text is reported once as unparsable instead of item by item.
    try {
      reward = Utils::StrToNumDic(r.奖励);
    } catch (const DataError& e) {
      add(line, "奖励", r.奖励, DataProblem::QuotedIn(std::string("does not parse: ") + e.what(), r.奖励));
    }
    for (auto& [id, num] : reward) {
      if (!itemIds.count(id)) add(line, "奖励", r.奖励, std::to_string(id) + " is not in 道具");
      if (num < 1 || num > kMaxAmount)
        add(line, "奖励", r.奖励, "amounts must be 1 .. " + std::to_string(kMaxAmount));
    }
    if (r.权重 < 0) add(line, "权重", std::to_string(r.权重), "a weight cannot be negative");
    if (r.权重 > kMaxWeight)
      add(line, "权重", std::to_string(r.权重), "is not 0 .. " + std::to_string(kMaxWeight));
    // Applies to all task kinds, and 0 passes here. A task of kind Action has already had its code
    // checked against actionIds above.
    if (r.行为 < 0) add(line, "行为", std::to_string(r.行为), "is not an action code or 0");
    // The limits count bytes, not characters; in UTF-8 a common Chinese character takes three. The
    // tuples hold pointers to the row's strings, so no text is copied for the test.
    for (auto [column, text, most] :
         {std::tuple{"名字", &r.名字, kNameBytes}, std::tuple{"介绍", &r.介绍, kDescriptionBytes},
          std::tuple{"奖励", &r.奖励, kListBytes}, std::tuple{"Icon", &r.Icon, kPathBytes}})
      if (text->size() > most)
        add(line, column, *text,
            "is " + std::to_string(text->size()) + " bytes long, more than " + std::to_string(most));
    if (r.每日必做 != 0 && r.每日必做 != 1)
      add(line, "每日必做", std::to_string(r.每日必做), "is not 0 or 1");
  }
  if (!sheet.missing && sheet.rows.empty()) add(0, "", "", "the table has no tasks");
  return out;
}

std::vector<DataProblem> ValidateTaskTable(const TableAssetLoader& loader) {
  // The item and action tables must be loaded before this call. With empty sets, every reward item
  // and every action code of an Action task would be reported as unknown.
  std::unordered_set<int32_t> items, actions;
  for (const 道具* r : loader.GetDataList<道具>()) items.insert(r->Id());
  for (const 行为* r : loader.GetDataList<行为>()) actions.insert(r->id());
  return CheckTaskSheet(LoadTaskSheet(), items, actions);
}

}  // namespace game
