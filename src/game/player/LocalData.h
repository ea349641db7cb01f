#pragma once
#include <memory>
#include <string>

#include "game/player/PlayerData.h"
#include "game/player/SkillContent.h"

// Static holder of the live player record and the current skill effects.
class LocalData {
 public:
  LocalData() = delete;

  // Null until the saved record is loaded or a new one is created when the game is entered.
  static std::unique_ptr<PlayerData> playerData;
  // Null until the main hub has opened once.
  static std::unique_ptr<SkillContent> skillContent;
  // The players' chat-group link (a build setting).
  static std::string QQStr;
};
