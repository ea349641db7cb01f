#pragma once
// The fields of the player record the start-up flow reads and writes (id, isSignID, worktype),
// through the record's static holder.
#include "game/player/LocalData.h"

namespace game {
using EntryRecord = PlayerData;
inline auto& EntryRecordHolder() { return LocalData::playerData; }
}  // namespace game
