/*
 * Reads the design tables from CSV text into typed sheets and keeps the loaded set.
 * AllSheetClasses registers each table with a reader function, ReadSheetAsset finds the entry by
 * name and calls it, and ReadRows fills the rows through the column list of the row class. Faults
 * in the text don't stop reading: they are collected in the sheet's readProblems. LoadAll walks
 * the same registry, asks the resource loader for each sheet and sorts the outcome into sheets_
 * and missing_.
 */
#include "game/data/TableAssetLoader.h"

#include <unordered_map>

#include "engine/Log.h"
#include "game/data/Csv.h"
#include "game/core/Utils.h"
#include "game/data/CellText.h"

namespace game {

// Counts characters, not bytes: after each first byte it skips the UTF-8 continuation bytes
// (10xxxxxx), so the cut never falls inside a character. "道具" is six bytes but counts as two. The
// limit is tested only while text remains, so a text of exactly kQuotedChars comes back whole.
std::string DataProblem::Quoted(std::string_view text) {
  size_t chars = 0, at = 0;
  while (at < text.size()) {
    if (chars == kQuotedChars) return std::string(text.substr(0, at)) + "...";
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    ++chars;
  }
  return std::string(text);
}

// Shortens a long cell value wherever a ready-made message repeats it. An empty text returns
// early, since its cut has the same size, and so never reaches the search loop, where it would
// match without end. The search resumes behind the inserted cut so that the replacement isn't
// scanned again.
std::string DataProblem::QuotedIn(std::string message, const std::string& text) {
  std::string cut = Quoted(text);
  if (cut.size() == text.size()) return message;
  for (size_t at = message.find(text); at != std::string::npos; at = message.find(text, at + cut.size()))
    message.replace(at, text.size(), cut);
  return message;
}

std::string DataProblem::Format() const {
  std::string out = file;
  if (line > 0) out += ":" + std::to_string(line);
  out += ": ";
  if (!column.empty()) out += Quoted(column) + " = \"" + Quoted(value) + "\": ";
  out += message;
  return out;
}

namespace {

const char* TypeName(ColumnType type) {
  switch (type) {
    case ColumnType::Int: return "a 32-bit integer";
    case ColumnType::Float: return "a number";
    case ColumnType::Text: return "a text";
  }
  return "";
}

template <class Sheet>
std::unique_ptr<DataSheetBase> ReadRows(std::string_view csvText, std::string fileLabel) {
  using Row = typename Sheet::RowType;
  auto sheet = std::make_unique<Sheet>();
  sheet->excelFileName = fileLabel;
  sheet->sheetName = std::string(Row::kSheetClass);
  sheet->keyName = std::string(Row::kKeyColumn);
  auto problem = [&](int line, std::string column, std::string value, std::string message) {
    sheet->readProblems.push_back({fileLabel, line, std::move(column), std::move(value), std::move(message)});
  };

  csv::Document doc = csv::Parse(csvText);
  for (auto& f : doc.faults) problem(f.line, "", "", f.message);
  // Without a header no cell can be assigned to a column, so the sheet goes back with no rows and
  // the problem noted.
  if (doc.records.empty()) {
    problem(0, "", "", "no header row");
    return sheet;
  }

  const auto columns = Row::Columns();
  const csv::Record& header = doc.records.front();
  // Position of each column of the row class in the header; -1 when the header lacks it.
  std::vector<int> position(columns.size(), -1);
  std::unordered_map<std::string, int> seen;
  for (size_t h = 0; h < header.fields.size(); ++h) {
    const std::string& name = header.fields[h];
    // The first column of a name wins; a repeat is reported and its cells are never read.
    if (!seen.emplace(name, int(h)).second) {
      problem(header.line, name, name, "column named twice in the header");
      continue;
    }
    bool known = false;
    for (size_t c = 0; c < columns.size(); ++c)
      if (columns[c].name == name) position[c] = int(h), known = true;
    if (!known) problem(header.line, name, name, "not a column of " + std::string(Row::kSheetClass));
  }
  for (size_t c = 0; c < columns.size(); ++c)
    if (position[c] < 0) problem(header.line, std::string(columns[c].name), "", "column missing from the header");

  for (size_t r = 1; r < doc.records.size(); ++r) {
    const csv::Record& rec = doc.records[r];
    // A wrong field count is reported, but the row is still read as far as it goes. With a header
    // of four fields and a row of three, the column at position 3 is skipped below and its member
    // keeps its initial value.
    if (rec.fields.size() != header.fields.size())
      problem(rec.line, "", "",
              "row has " + std::to_string(rec.fields.size()) + " fields, the header " +
                  std::to_string(header.fields.size()));
    auto row = std::make_unique<Row>();
    for (size_t c = 0; c < columns.size(); ++c) {
      const ColumnDef<Row>& col = columns[c];
      if (position[c] < 0 || size_t(position[c]) >= rec.fields.size()) continue;
      const std::string& cell = rec.fields[size_t(position[c])];
      bool ok = true;
      // The column type decides which of the member pointers is used, so the type and the pointer
      // set in a ColumnDef must agree.
      switch (col.type) {
        case ColumnType::Int: ok = Utils::TryParseInt(cell, (*row).*col.intMember); break;
        case ColumnType::Float: ok = ParseCellFloat(cell, (*row).*col.floatMember); break;
        case ColumnType::Text: (*row).*col.textMember = cell; break;
      }
      // A NUL byte ends the text wherever C strings meet it (the font renderer, logs).
      if (ok && cell.find('\0') != std::string::npos) {
        // The value is left out of the report, because the NUL would cut the message short too.
        problem(rec.line, std::string(col.name), "", "holds a NUL byte");
        continue;
      }
      if (!ok) problem(rec.line, std::string(col.name), cell, std::string("is not ") + TypeName(col.type));
    }
    // One line number is stored for each row added, in the same order, so a row's index also finds
    // its line in the CSV.
    sheet->rowLines.push_back(rec.line);
    sheet->AddData(std::move(row));
  }
  // Runs once all rows are in, so work that spans rows sees the whole table.
  sheet->OnAfterSerialized();
  return sheet;
}

// Hides the sheet type behind a plain function pointer, which lets tables with different row types
// share one list. The second field stays empty until AllSheetClasses fills it.
template <class Sheet>
SheetClassInfo Info() {
  using Row = typename Sheet::RowType;
  return {Row::kSheetClass, {}, Row::kKeyColumn, &ReadRows<Sheet>};
}

}  // namespace

// Built on the first call and kept for the whole program, so pointers into it from FindSheetClass
// stay valid. Its order is also the order in which LoadAll loads.
const std::vector<SheetClassInfo>& AllSheetClasses() {
  static const std::vector<SheetClassInfo> all = [] {
    std::vector<SheetClassInfo> v = {
        Info<Ads_广告位类型_Sheet>(),     Info<Ads_广告类型_Sheet>(),     Info<Drop_Banner掉落池_Sheet>(),
        Info<Drop_原生掉落池_Sheet>(),    Info<Pokedex_图鉴_Sheet>(),     Info<Pokedex_图鉴经验_Sheet>(),
        Info<Achivement_成就_Sheet>(),    Info<Achivement_成就经验_Sheet>(), Info<Skill_技能列表_Sheet>(),
        Info<Drop_掉落池子_Sheet>(),      Info<Drop_插屏掉落池_Sheet>(),  Info<Hurdle_时间关卡_Sheet>(),
        Info<Drop_纯享掉落池_Sheet>(),    Info<Level_经验等级_Sheet>(),   Info<Worker_职业_Sheet>(),
        Info<Action_行为_Sheet>(),        Info<Drop_通用掉落池_Sheet>(),  Info<Item_道具_Sheet>(),
    };
    // The row class is the middle part of the sheet class name: "Drop_掉落池子_Sheet".
    for (auto& info : v) {
      auto first = info.sheetClass.find('_');
      auto last = info.sheetClass.rfind('_');
      // For "Drop_掉落池子_Sheet" in UTF-8 the underscores are at bytes 4 and 17, so this takes 12
      // bytes from byte 5.
      info.rowClass = info.sheetClass.substr(first + 1, last - first - 1);
    }
    return v;
  }();
  return all;
}

const SheetClassInfo* FindSheetClass(std::string_view sheetClassName) {
  for (auto& info : AllSheetClasses())
    if (info.sheetClass == sheetClassName) return &info;
  return nullptr;
}

std::unique_ptr<DataSheetBase> ReadSheetAsset(std::string_view sheetClassName, std::string_view csvText,
                                              std::string fileLabel) {
  // Null means an unknown sheet name only; malformed text still gives a sheet, so callers have to
  // look at readProblems as well.
  const SheetClassInfo* info = FindSheetClass(sheetClassName);
  if (!info) return nullptr;
  return info->read(csvText, std::move(fileLabel));
}

TableAssetLoader::TableAssetLoader(std::unique_ptr<IDataLoader> resourceLoader)
    : resourceLoader_(std::move(resourceLoader)) {}

void TableAssetLoader::LoadAll() {
  // Each call starts over and destroys the sheets of the last one, so pointers to them must not be
  // kept across a reload.
  sheets_.clear();
  missing_.clear();
  for (auto& info : AllSheetClasses()) {
    // Without a resource loader every table ends up in missing_.
    std::unique_ptr<DataSheetBase> sheet = resourceLoader_ ? resourceLoader_->Load(std::string(info.sheetClass)) : nullptr;
    if (!sheet) {
      engine::Log::Error("表格加载失败 " + std::string(info.sheetClass));
      missing_.emplace_back(info.sheetClass);
      // One failed table doesn't stop the rest; each registered class lands in exactly one of the
      // two lists. A sheet that came back with readProblems counts as loaded here.
      continue;
    }
    sheets_.push_back(std::move(sheet));
  }
}

}  // namespace game
