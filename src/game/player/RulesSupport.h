#pragma once
// Small helpers the record's rules share.
#include <cstdint>
#include <limits>
#include <string>

#include "game/core/Services.h"
#include "game/data/GameDataManager.h"
#include "game/data/ItemLists.h"

namespace game::rules {

// Sums stop at the ends of the 32-bit range instead of wrapping round to the other sign.
inline int32_t Saturate(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}
inline int32_t SaturatingAdd(int32_t a, int32_t b) { return Saturate(int64_t(a) + int64_t(b)); }

// The table holder, null before the start-up scene has it.
inline GameDataManager* Tables() { return Service<GameDataManager>(); }

inline const 道具* ItemRow(int32_t id) { return ItemLists::ItemRow(id); }

}  // namespace game::rules
