#pragma once
#include <map>
#include <memory>
#include <string>

#include "game/core/DataError.h"
#include "game/data/GameDataManager.h"

namespace game {

using Sheets = std::map<std::string, std::string>;

// Sheet assets from CSV texts held in memory, by sheet class name.
class MemoryDataLoader : public IDataLoader {
 public:
  explicit MemoryDataLoader(std::map<std::string, std::string> csvBySheet) : csv_(std::move(csvBySheet)) {}
  std::unique_ptr<DataSheetBase> Load(const std::string& sheetClassName) override {
    auto it = csv_.find(sheetClassName);
    if (it == csv_.end()) return nullptr;
    return ReadSheetAsset(sheetClassName, it->second, "Tables/" + sheetClassName + ".csv");
  }

 private:
  std::map<std::string, std::string> csv_;
};

// A started holder over the given sheets (the others are missing).
class TableFixture {
 public:
  explicit TableFixture(std::map<std::string, std::string> csvBySheet) {
    holder.Awake();
    holder.LoadData(std::make_unique<MemoryDataLoader>(std::move(csvBySheet)));
    holder.CreateManagers();
  }
  ~TableFixture() { holder.OnDestroy(); }
  GameDataManager holder;
};

}  // namespace game
