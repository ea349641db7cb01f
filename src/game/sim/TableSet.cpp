/*
 * Builds the table texts a run plays with and checks them. Load makes one SheetSource per sheet
 * class, its text taken from the folder if the sheet is there and from the shipped data otherwise,
 * then applies the cell edits to the texts in order. What goes wrong on the way is collected in
 * problems_ rather than thrown, and Validate returns it ahead of what the table checks find.
 * Loader and Tasks parse the same stored texts, so overlay and edits reach both.
 */
#include "game/sim/TableSet.h"

#include <fmt/format.h>

#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_set>

#include "engine/resources/Resources.h"
#include "game/data/Csv.h"
#include "game/data/DataValidator.h"
#include "game/data/GameDataManager.h"
#include "game/data/Rows.h"

namespace game::sim {
namespace {

namespace fs = std::filesystem;

// A design table is a few hundred kilobytes at most; anything far larger is not one.
constexpr std::uintmax_t kMaxSheetBytes = 32u << 20;

const std::string kTaskSheet(TaskSheet::kSheetClass);

std::vector<std::string> SheetClasses() {
  std::vector<std::string> v;
  for (const SheetClassInfo& info : AllSheetClasses()) v.emplace_back(info.sheetClass);
  v.push_back(kTaskSheet);
  return v;
}

std::string KeyColumnOf(const std::string& sheetClass) {
  if (sheetClass == kTaskSheet) return "Id";
  const SheetClassInfo* info = FindSheetClass(sheetClass);
  return info ? std::string(info->keyColumn) : std::string();
}

// The shipped text of a sheet, through the engine's resources as the game reads it.
bool ShippedText(const std::string& sheetClass, std::string& text, std::string& file) {
  const std::string path = GameDataManager::ExampleDataLoaderResources::ResourcePath(sheetClass);
  // Set before the lookup, so messages can name the sheet even when it is missing.
  file = path + ".csv";
  std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load<engine::TextAsset>(path);
  if (!asset) return false;
  text = asset->text;
  return true;
}

// A file of the folder: a regular file of a sane size, read whole.
bool ReadFolderFile(const fs::path& file, std::string& text, std::string& why) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    why = "not a regular file";
    return false;
  }
  const std::uintmax_t size = fs::file_size(file, ec);
  // ec goes first: on failure file_size returns the largest value, which would otherwise be
  // reported as a size. The limit is tested before reading so that a huge file is not pulled into
  // memory.
  if (ec || size > kMaxSheetBytes) {
    why = ec ? "cannot read its size" : fmt::format("{} bytes, more than a table can be", size);
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot be opened";
    return false;
  }
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Writes a parsed document back as CSV text, one record a line.
std::string Serialise(const csv::Document& doc) {
  std::string out;
  for (const csv::Record& r : doc.records) {
    for (size_t i = 0; i < r.fields.size(); ++i) {
      if (i) out += ',';
      out += csv::Escape(r.fields[i]);
    }
    out += '\n';
  }
  return out;
}

class SetLoader : public IDataLoader {
 public:
  // Keeps a reference, so the TableSet must outlive its loaders.
  explicit SetLoader(const TableSet& set) : set_(set) {}
  std::unique_ptr<DataSheetBase> Load(const std::string& sheetClassName) override {
    const SheetSource* s = set_.Find(sheetClassName);
    if (!s || s->missing) return nullptr;
    return ReadSheetAsset(sheetClassName, s->text, s->file);
  }

 private:
  const TableSet& set_;
};

}  // namespace

std::string CellEdit::Label() const { return sheet + ":" + row + ":" + column + "=" + value; }

std::optional<CellEdit> ParseCellEdit(const std::string& text) {
  // Only the first '=' splits, so the value may itself hold '=' and ':', and it may be empty; the
  // part before it needs exactly two colons and three non-empty names.
  const size_t eq = text.find('=');
  if (eq == std::string::npos) return std::nullopt;
  const std::string where = text.substr(0, eq);
  const size_t a = where.find(':');
  const size_t b = a == std::string::npos ? a : where.find(':', a + 1);
  if (b == std::string::npos || where.find(':', b + 1) != std::string::npos) return std::nullopt;
  CellEdit e{where.substr(0, a), where.substr(a + 1, b - a - 1), where.substr(b + 1), text.substr(eq + 1)};
  if (e.sheet.empty() || e.row.empty() || e.column.empty()) return std::nullopt;
  return e;
}

// Accepts the full class name, the name without its _Sheet ending, or the part between the first
// and last underscore: A_Item_Sheet is found by A_Item_Sheet, A_Item and Item. The first class
// that fits wins, and an unknown name gives an empty string, which Find does not match.
std::string ResolveSheetName(const std::string& name) {
  for (const std::string& c : SheetClasses()) {
    if (name == c || name + "_Sheet" == c) return c;
    const size_t first = c.find('_'), last = c.rfind('_');
    if (first != last && c.substr(first + 1, last - first - 1) == name) return c;
  }
  return {};
}

// 64-bit FNV-1a over the text alone, so file name and edit list do not count. Reading bytes as
// unsigned char keeps the result the same where char is signed.
std::string SheetSource::Hash() const {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return fmt::format("{:016x}", h);
}

TableSet TableSet::Load(const fs::path& overlay, const std::vector<CellEdit>& edits) {
  TableSet set;
  set.overlay_ = overlay;
  const std::vector<std::string> classes = SheetClasses();
  std::set<std::string> known(classes.begin(), classes.end());

  // The folder's files: each must be a sheet of the game, so a misspelt name is not ignored.
  std::set<std::string> inFolder;
  if (!overlay.empty()) {
    std::error_code ec;
    // Errors go to ec and end the loop, to be reported below. A subfolder named like a sheet file
    // passes the name tests and is refused later by ReadFolderFile.
    for (fs::directory_iterator it(overlay, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path p = it->path();
      const std::string stem = p.stem().string();
      if (p.extension() != ".csv") {
        set.problems_.push_back({p.string(), 0, "", "", "not a design table (a table is <SheetClass>.csv)"});
        continue;
      }
      if (!known.contains(stem)) {
        set.problems_.push_back({p.string(), 0, "", "", "no sheet of the game is named " + stem});
        continue;
      }
      inFolder.insert(stem);
    }
    if (ec) set.problems_.push_back({overlay.string(), 0, "", "", "cannot list the folder: " + ec.message()});
  }

  for (const std::string& c : classes) {
    SheetSource s;
    s.sheetClass = c;
    if (inFolder.contains(c)) {
      s.overlaid = true;
      s.file = (overlay / (c + ".csv")).string();
      std::string why;
      if (!ReadFolderFile(s.file, s.text, why)) {
        set.problems_.push_back({s.file, 0, "", "", why});
        // A bad file in the folder does not fall back on the shipped text, which would hide that
        // the change was not played.
        s.missing = true;
      }
    } else if (!ShippedText(c, s.text, s.file)) {
      s.missing = true;
    }
    set.sheets_.push_back(std::move(s));
  }

  for (const CellEdit& e : edits) {
    const std::string c = ResolveSheetName(e.sheet);
    SheetSource* s = nullptr;
    for (SheetSource& t : set.sheets_)
      if (t.sheetClass == c) s = &t;
    if (!s || s->missing) {
      set.problems_.push_back({e.Label(), 0, "", "", "no sheet named " + e.sheet});
      continue;
    }
    // Parsed afresh for each edit, so a later edit builds on the earlier ones and the last one to
    // a cell wins.
    csv::Document doc = csv::Parse(s->text);
    if (doc.records.empty()) {
      set.problems_.push_back({s->file, 0, "", "", "the table is empty: " + e.Label() + " has no row to change"});
      continue;
    }
    const std::vector<std::string>& header = doc.records[0].fields;
    const std::string keyName = KeyColumnOf(c);
    int col = -1, key = -1;
    for (size_t i = 0; i < header.size(); ++i) {
      if (header[i] == e.column) col = int(i);
      if (header[i] == keyName) key = int(i);
    }
    if (col < 0) {
      set.problems_.push_back({s->file, 1, "", "", "no column " + e.column + " to change (" + e.Label() + ")"});
      continue;
    }
    // A header without the key column falls back on the first column.
    if (key < 0) key = 0;
    csv::Record* row = nullptr;
    // Starts below the header and stops at the first match; rows too short to have a key are
    // passed over.
    for (size_t r = 1; r < doc.records.size(); ++r)
      if (size_t(key) < doc.records[r].fields.size() && doc.records[r].fields[size_t(key)] == e.row) {
        row = &doc.records[r];
        break;
      }
    if (!row) {
      set.problems_.push_back(
          {s->file, 0, "", "", "no row with " + keyName + " " + e.row + " to change (" + e.Label() + ")"});
      continue;
    }
    // A short row is padded with empty fields: 3 fields and column index 5 make it 6 long.
    if (row->fields.size() <= size_t(col)) row->fields.resize(size_t(col) + 1);
    row->fields[size_t(col)] = e.value;
    s->text = Serialise(doc);
    s->edits.push_back(e.Label());
    if (!s->file.ends_with(" (edited)")) s->file += " (edited)";
  }
  return set;
}

const SheetSource* TableSet::Find(const std::string& sheetClass) const {
  for (const SheetSource& s : sheets_)
    if (s.sheetClass == sheetClass) return &s;
  return nullptr;
}

std::unique_ptr<IDataLoader> TableSet::Loader() const { return std::make_unique<SetLoader>(*this); }

TaskSheet TableSet::Tasks() const {
  const SheetSource* s = Find(kTaskSheet);
  if (!s || s->missing) {
    // A missing sheet comes back as a flagged one carrying its own problem, so Validate can pass
    // it on like a sheet that was read.
    TaskSheet sheet;
    sheet.file = s ? s->file : kTaskSheet + ".csv";
    sheet.missing = true;
    sheet.problems.push_back({sheet.file, 0, "", "", "sheet is missing; there are no daily tasks"});
    return sheet;
  }
  return ReadTaskSheet(s->text, s->file);
}

std::vector<DataProblem> TableSet::Validate() const {
  std::vector<DataProblem> problems = problems_;
  TableAssetLoader loader(Loader());
  loader.LoadAll();
  for (DataProblem& p : ValidateTables(loader)) problems.push_back(std::move(p));
  // CheckTaskSheet needs the ids of the loaded tables, so LoadAll must have run by here.
  std::unordered_set<int32_t> items, actions;
  for (const 道具* r : loader.GetDataList<道具>()) items.insert(r->Id());
  for (const 行为* r : loader.GetDataList<行为>()) actions.insert(r->id());
  for (DataProblem& p : CheckTaskSheet(Tasks(), items, actions)) problems.push_back(std::move(p));
  return problems;
}

}  // namespace game::sim
