#pragma once
#include <string>

namespace game {

// Codes of the events on the bus. `None` and `AdsTypeChange` are never broadcast.
enum class EventType {
  None = 0,
  AdsTypeChange = 1,
  ExpChange = 2,
  BackChange = 3,
  AchievementChange = 4,
  AdsClose = 5,
  HurdleChange = 6,
  UiChange = 7,
  ActionChange = 8,
  VideoClose = 9,
  InterstitialClose = 10,
  TjChange = 11,
};

// The code's name as written in log lines and errors ("UiChange"); the number for unknown codes.
std::string EventTypeName(EventType type);

}  // namespace game
