#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/DataRow.h"
#include "game/data/TableAssetLoader.h"
#include "game/data/TaskTable.h"

namespace game::sim {

// One cell of a design table changed for a run: the sheet (its class name, with or without
// "_Sheet", or its row class), the row by the value of its key column, the column by its header.
struct CellEdit {
  std::string sheet;
  std::string row;
  std::string column;
  std::string value;

  std::string Label() const;  // "Drop_原生掉落池:6:概率区间右=9870"
};

// "SHEET:ROW:COLUMN=VALUE"; nothing when the text does not have that form.
std::optional<CellEdit> ParseCellEdit(const std::string& text);

// The text of one sheet as a run plays it, and where it came from.
struct SheetSource {
  std::string sheetClass;  // "Drop_原生掉落池_Sheet"
  std::string file;        // where it was read: the folder's file or the shipped resource
  bool overlaid = false;   // read from the folder given, not the shipped tables
  bool missing = false;    // neither the folder nor the shipped tables have it
  std::vector<std::string> edits;  // cell edits applied to it
  std::string text;
  std::string Hash() const;  // of the text played: 16 hex digits (FNV-1a, 64 bits)
};

// The design tables of a run: the shipped ones with a folder's sheets laid over them (a folder
// may hold only the sheets it changes) and single cells changed on top, the task table included.
// Faults of the folder itself (a file that is no sheet of the game) and of the edits (no such
// row or column) are kept as problems, as the validator's are.
class TableSet {
 public:
  // `overlay` empty: the shipped tables only.
  static TableSet Load(const std::filesystem::path& overlay, const std::vector<CellEdit>& edits = {});

  const std::filesystem::path& overlay() const { return overlay_; }
  const std::vector<SheetSource>& sheets() const { return sheets_; }
  const std::vector<DataProblem>& problems() const { return problems_; }

  // A loader that hands out these sheets (for the game's table holder).
  std::unique_ptr<IDataLoader> Loader() const;
  // The daily tasks' table as read from this set.
  TaskSheet Tasks() const;
  // Everything the design-table check finds in this set, the folder's and the edits' faults first.
  std::vector<DataProblem> Validate() const;
  // The text of a sheet (empty when it is missing).
  const SheetSource* Find(const std::string& sheetClass) const;

 private:
  std::filesystem::path overlay_;
  std::vector<SheetSource> sheets_;
  std::vector<DataProblem> problems_;
};

// The sheet class an edit or a user names: "Drop_原生掉落池_Sheet", "Drop_原生掉落池" or "原生掉落池".
std::string ResolveSheetName(const std::string& name);

}  // namespace game::sim
