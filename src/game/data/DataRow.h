#pragma once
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
