#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/EnumNames.h"
#include "game/player/ActionEnum.h"

namespace game {

// The occupations; PlayerData::worktype holds one of them, 0 before the player has chosen.
#define AC_WORK_TYPES(X) \
  X(none, 0) \
  X(广告欺诈师, 2001) \
  X(广告肝帝, 2002) \
  X(广告怨种, 2003) \
  X(广告黑客, 2004) \
  X(gg大师, 2005) \
  X(休闲玩家, 2006)
enum class WorkType : int32_t { AC_WORK_TYPES(AC_ENUM_VALUE) };

// The value's name as written above ("广告黑客"); the decimal number for a value without one.
std::string WorkTypeName(WorkType type);
// The counter set to 1 when the occupation is chosen; none for 休闲玩家 and unknown values.
std::optional<ActionEnum> UnlockAction(WorkType type);

}  // namespace game
