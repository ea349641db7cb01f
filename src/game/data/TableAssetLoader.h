#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataRow.h"
#include "game/data/Sheets.h"

namespace game {

// What the table loader asks for a sheet asset by its sheet class name.
class IDataLoader {
 public:
  virtual ~IDataLoader() = default;
  // The sheet, or nothing when no asset of that name exists or it is not a sheet.
  virtual std::unique_ptr<DataSheetBase> Load(const std::string& sheetClassName) = 0;
};

// One sheet class of the game: its name, its key column and how to read it from CSV text.
struct SheetClassInfo {
  std::string_view sheetClass;
  std::string_view rowClass;
  std::string_view keyColumn;
  std::unique_ptr<DataSheetBase> (*read)(std::string_view csvText, std::string fileLabel);
};

// The eighteen sheet classes, in the order of the holder's managers.
const std::vector<SheetClassInfo>& AllSheetClasses();
const SheetClassInfo* FindSheetClass(std::string_view sheetClassName);

// Reads a sheet asset's CSV text into the sheet class of that name; faults of the text (CSV
// form, header, cell types) are kept in the sheet's `readProblems`. Nothing for an unknown class.
std::unique_ptr<DataSheetBase> ReadSheetAsset(std::string_view sheetClassName, std::string_view csvText,
                                              std::string fileLabel);

// The table asset loader: asks its resource loader for every sheet class of the game and hands
// out the rows by row class. A sheet that cannot be loaded is logged and its table stays empty.
class TableAssetLoader {
 public:
  explicit TableAssetLoader(std::unique_ptr<IDataLoader> resourceLoader);

  void LoadAll();

  // Every row of class Row in sheet order; empty when the table is empty or was not loaded.
  template <class Row>
  std::vector<const Row*> GetDataList() const {
    std::vector<const Row*> rows;
    for (auto& sheet : sheets_) {
      if (auto* typed = dynamic_cast<const DataSheet<Row>*>(sheet.get())) {
        rows.reserve(typed->elements.size());
        for (auto& row : typed->elements) rows.push_back(row.get());
      }
    }
    return rows;
  }
  template <class Row>
  const DataSheet<Row>* GetSheet() const {
    for (auto& sheet : sheets_)
      if (auto* typed = dynamic_cast<const DataSheet<Row>*>(sheet.get())) return typed;
    return nullptr;
  }

  // Sheet classes whose asset could not be loaded, in load order.
  const std::vector<std::string>& missingSheets() const { return missing_; }

 private:
  std::unique_ptr<IDataLoader> resourceLoader_;
  std::vector<std::unique_ptr<DataSheetBase>> sheets_;
  std::vector<std::string> missing_;
};

}  // namespace game
