#pragma once
#include <string>

#include "engine/EnumNames.h"

namespace game {

// Codes of the events on the bus. `None` and `AdsTypeChange` are never broadcast.
#define AC_EVENT_TYPES(X) \
  X(None, 0) \
  X(AdsTypeChange, 1) \
  X(ExpChange, 2) \
  X(BackChange, 3) \
  X(AchievementChange, 4) \
  X(AdsClose, 5) \
  X(HurdleChange, 6) \
  X(UiChange, 7) \
  X(ActionChange, 8) \
  X(VideoClose, 9) \
  X(InterstitialClose, 10) \
  X(TjChange, 11)
enum class EventType { AC_EVENT_TYPES(AC_ENUM_VALUE) };

// The code's name as written in log lines and errors ("UiChange"); the number for unknown codes.
std::string EventTypeName(EventType type);

}  // namespace game
