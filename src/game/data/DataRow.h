#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Base of every table row class. Rows are read once by the table loader and never change.
class DataRowBase {
 public:
  virtual ~DataRowBase() = default;
  // Called after the asset has been read.
  virtual void OnAfterSerialized() = 0;
};

enum class ColumnType { Int, Float, Text };

// One column of a row class: its name in the header, its type, the member it fills and the
// values it accepts: numbers from `low` to `high` (both included), texts of at most `maxBytes`.
template <class Row>
struct ColumnDef {
  std::string_view name;
  ColumnType type;
  int32_t Row::*intMember = nullptr;
  float Row::*floatMember = nullptr;
  std::string Row::*textMember = nullptr;
  double low = 0, high = 0;
  size_t maxBytes = 0;

  constexpr ColumnDef(std::string_view n, int32_t Row::*m, double lo, double hi)
      : name(n), type(ColumnType::Int), intMember(m), low(lo), high(hi) {}
  constexpr ColumnDef(std::string_view n, float Row::*m, double lo, double hi)
      : name(n), type(ColumnType::Float), floatMember(m), low(lo), high(hi) {}
  constexpr ColumnDef(std::string_view n, std::string Row::*m, size_t bytes)
      : name(n), type(ColumnType::Text), textMember(m), maxBytes(bytes) {}
};

// Lengths of the text columns, in bytes of UTF-8 (a Chinese character takes three).
inline constexpr size_t kNameBytes = 192;
inline constexpr size_t kDescriptionBytes = 1536;
inline constexpr size_t kPathBytes = 512;
inline constexpr size_t kListBytes = 4096;  // item lists and lists of ids
inline constexpr double kAnyId = 2147483647;

// A sheet name as a template argument, so rows that share a layout can still be one type per table.
template <size_t N>
struct SheetName {
  char text[N] = {};
  constexpr SheetName(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view View() const { return {text, N - 1}; }
};

// A table's row class is declared once, as a list of its columns: `X(kind, name, (limits))` per
// column, kind being Int, Float or Text and the limits what the column accepts: `(low, high)` for a
// number, `(maxBytes)` for a text. The macros below make of that list the read-only accessors (named
// as the column), the private `_<name>` members behind them and the ColumnDef rows the table
// loader fills and checks them through, so the three never drift apart.
#define AC_ROW_TYPE_Int int32_t
#define AC_ROW_TYPE_Float float
#define AC_ROW_TYPE_Text std::string
#define AC_ROW_GET_Int int32_t
#define AC_ROW_GET_Float float
#define AC_ROW_GET_Text const std::string&

#define AC_ROW_LIMITS(...) __VA_ARGS__
#define AC_ROW_ACCESSOR(kind, col, limits) \
  AC_ROW_GET_##kind col() const { return _##col; }
#define AC_ROW_FIELD(kind, col, limits) AC_ROW_TYPE_##kind _##col{};
#define AC_ROW_COLUMN_DEF(kind, col, limits) ColumnDef<Row>{#col, &Row::_##col, AC_ROW_LIMITS limits},

// The accessors and the members of a row class.
#define AC_ROW_MEMBERS(COLUMNS) \
 public:                        \
  COLUMNS(AC_ROW_ACCESSOR)      \
 private:                       \
  COLUMNS(AC_ROW_FIELD)

// A whole row class; its Columns() is defined by AC_ROW_COLUMNS in one source file.
#define AC_ROW_CLASS(Class, sheet, key, COLUMNS)                     \
  class Class : public DataRowBase {                                \
   public:                                                          \
    static constexpr std::string_view kSheetClass = sheet;          \
    static constexpr std::string_view kKeyColumn = key;             \
    static std::span<const ColumnDef<Class>> Columns();             \
    void OnAfterSerialized() override {}                            \
    AC_ROW_MEMBERS(COLUMNS)                                         \
  };

#define AC_ROW_COLUMNS(Class, COLUMNS)                                     \
  std::span<const ColumnDef<Class>> Class::Columns() {                     \
    using Row = Class;                                                     \
    static const ColumnDef<Row> columns[] = {COLUMNS(AC_ROW_COLUMN_DEF)};  \
    return columns;                                                        \
  }

// One fault found in the design data: the file, the line, the column and the value concerned.
struct DataProblem {
  std::string file;    // "Tables/Item_道具_Sheet.csv"
  int line = 0;        // 1-based; 0 when the fault concerns the whole file
  std::string column;  // empty when the fault concerns a whole row or file
  std::string value;
  std::string message;

  // "file:line: column = "value": message", the column and value cut to kQuotedChars characters.
  std::string Format() const;
  static constexpr size_t kQuotedChars = 80;
  // `text` cut to kQuotedChars characters (whole UTF-8 sequences), "..." marking a cut.
  static std::string Quoted(std::string_view text);
  // `message` with every copy of `text` in it cut as Quoted cuts it (a parse error repeats the text).
  static std::string QuotedIn(std::string message, const std::string& text);
};

// Base of the sheet classes: the rows of one table in sheet order, and where they came from.
class DataSheetBase {
 public:
  virtual ~DataSheetBase() = default;

  std::string excelFileName;  // the asset the rows were read from
  std::string sheetName;
  std::string keyName;        // the key column
  // The line of each row in the asset, parallel to the rows (for the validator's messages).
  std::vector<int> rowLines;
  // Faults met while reading the asset (header, cell types, CSV form).
  std::vector<DataProblem> readProblems;

  virtual void AddData(std::unique_ptr<DataRowBase> row) = 0;
  virtual int GetDataCount() const = 0;
  // Throws std::out_of_range for an index outside 0 .. count-1.
  virtual DataRowBase* GetData(int index) const = 0;
  virtual void OnAfterSerialized() = 0;
};

// The common body of the sheet classes.
template <class Row>
class DataSheet : public DataSheetBase {
 public:
  using RowType = Row;
  std::vector<std::unique_ptr<Row>> elements;

  DataSheet() = default;

  void AddData(std::unique_ptr<DataRowBase> row) override {
    if (auto* typed = dynamic_cast<Row*>(row.get())) {
      row.release();
      elements.emplace_back(typed);
    } else {
      elements.emplace_back(nullptr);
    }
  }
  int GetDataCount() const override { return static_cast<int>(elements.size()); }
  DataRowBase* GetData(int index) const override {
    if (index < 0 || index >= GetDataCount()) throw std::out_of_range("sheet row index out of range");
    return elements[static_cast<size_t>(index)].get();
  }
  void OnAfterSerialized() override {
    for (auto& row : elements)
      if (row) row->OnAfterSerialized();
  }
};

}  // namespace game
