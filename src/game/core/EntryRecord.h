#pragma once
// The three fields of the player record the start-up flow reads and writes (id, isSignID,
// worktype), through the record's static holder.
#include <memory>
#include <string>

#if __has_include("game/player/LocalData.h")
#include "game/player/LocalData.h"
namespace game {
using EntryRecord = PlayerData;
inline auto& EntryRecordHolder() { return LocalData::playerData; }
}  // namespace game
#else
#include "game/core/Utils.h"
namespace game {
// Stands in until the player record lands.
struct EntryRecord {
  std::string id = Utils::GetGuid();
  bool isSignID = false;
  int worktype = 0;
};
inline std::shared_ptr<EntryRecord>& EntryRecordHolder() {
  static std::shared_ptr<EntryRecord> record;
  return record;
}
}  // namespace game
#endif
