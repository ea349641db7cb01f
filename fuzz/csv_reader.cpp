// A design table's CSV text, read from arbitrary bytes into a sheet class chosen by the first
// byte: faults become problems, rows still load, nothing crashes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/data/Csv.h"
#include "game/data/TableAssetLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto& sheets = game::AllSheetClasses();
  const game::SheetClassInfo& info = sheets[data[0] % sheets.size()];
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  game::csv::Document doc = game::csv::Parse(text);
  for (auto& record : doc.records)
    if (record.line < 1) std::abort();

  auto sheet = game::ReadSheetAsset(info.sheetClass, text, "fuzz.csv");
  if (!sheet) std::abort();
  int rows = sheet->GetDataCount();
  if (rows != int(sheet->rowLines.size())) std::abort();
  for (int i = 0; i < rows; ++i) sheet->GetData(i);
  return 0;
}
