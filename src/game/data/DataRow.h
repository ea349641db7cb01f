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

// One column of a row class: its name in the header, its type and the member it fills.
template <class Row>
struct ColumnDef {
  std::string_view name;
  ColumnType type;
  int32_t Row::*intMember = nullptr;
  float Row::*floatMember = nullptr;
  std::string Row::*textMember = nullptr;

  constexpr ColumnDef(std::string_view n, int32_t Row::*m) : name(n), type(ColumnType::Int), intMember(m) {}
  constexpr ColumnDef(std::string_view n, float Row::*m) : name(n), type(ColumnType::Float), floatMember(m) {}
  constexpr ColumnDef(std::string_view n, std::string Row::*m) : name(n), type(ColumnType::Text), textMember(m) {}
};

// One fault found in the design data: the file, the line, the column and the value concerned.
struct DataProblem {
  std::string file;    // "Tables/Item_道具_Sheet.csv"
  int line = 0;        // 1-based; 0 when the fault concerns the whole file
  std::string column;  // empty when the fault concerns a whole row or file
  std::string value;
  std::string message;

  std::string Format() const;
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
