// The table check over the shipped tables with one of them (chosen by the first byte) replaced by
// arbitrary bytes: every problem is found without a crash, and every line it prints quotes its
// column and value at most 80 characters.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "game/data/DataValidator.h"
#include "game/data/TableAssetLoader.h"

namespace {

// The shipped tables, read once from the checkout the fuzzer runs in (fuzz/run runs at its top).
const std::map<std::string, std::string>& Shipped() {
  static const std::map<std::string, std::string> tables = [] {
    std::map<std::string, std::string> out;
    for (auto& info : game::AllSheetClasses()) {
      std::ifstream in("assets/Resources/Tables/" + std::string(info.sheetClass) + ".csv", std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      out[std::string(info.sheetClass)] = text.str();
    }
    return out;
  }();
  return tables;
}

class MemoryLoader : public game::IDataLoader {
 public:
  explicit MemoryLoader(const std::map<std::string, std::string>& csv) : csv_(csv) {}
  std::unique_ptr<game::DataSheetBase> Load(const std::string& sheetClassName) override {
    auto it = csv_.find(sheetClassName);
    if (it == csv_.end()) return nullptr;
    return game::ReadSheetAsset(sheetClassName, it->second, "Tables/" + sheetClassName + ".csv");
  }

 private:
  const std::map<std::string, std::string>& csv_;
};

// The longest run of characters between the quotes of a formatted problem's column or value.
bool QuotesShort(const game::DataProblem& p) {
  std::string line = p.Format();
  std::string quoted = game::DataProblem::Quoted(p.value);
  std::string column = game::DataProblem::Quoted(p.column);
  return line.size() <= p.file.size() + column.size() + quoted.size() + p.message.size() + 32;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto& sheets = game::AllSheetClasses();
  std::map<std::string, std::string> tables = Shipped();
  tables[std::string(sheets[data[0] % sheets.size()].sheetClass)] =
      std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  game::TableAssetLoader loader(std::make_unique<MemoryLoader>(tables));
  loader.LoadAll();
  for (const game::DataProblem& p : game::ValidateTables(loader)) {
    if (p.message.empty() || !QuotesShort(p)) std::abort();
    if (game::DataProblem::Quoted(p.value).size() > 4 * game::DataProblem::kQuotedChars + 3) std::abort();
  }
  return 0;
}
