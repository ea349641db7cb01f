#pragma once
// Small helpers the record's rules share.
#include <cstdint>
#include <string>

#include "game/core/Services.h"
#include "game/core/SharedValues.h"
#include "game/data/GameDataManager.h"
#include "game/data/ItemLists.h"

namespace game::rules {

using game::Saturate;
using game::SaturatingAdd;

// The table holder, null before the start-up scene has it.
inline GameDataManager* Tables() { return Service<GameDataManager>(); }

inline const 道具* ItemRow(int32_t id) { return ItemLists::ItemRow(id); }

}  // namespace game::rules
