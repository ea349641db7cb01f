#pragma once
#include <memory>
#include <string>

#include "game/player/PlayerData.h"
#include "game/player/SkillContent.h"

namespace game {

// Static holder of the live player record and the current skill effects.
class LocalData {
 public:
  LocalData() = delete;

  // Null until the saved record is loaded or a new one is created when the game is entered.
  static std::unique_ptr<PlayerData> playerData;
  // Null until the main hub has opened once.
  static std::unique_ptr<SkillContent> skillContent;
  // The players' chat-group link: the build setting "game.chat_group_link".
  static std::string QQStr;
  static constexpr const char* kChatGroupLinkSetting = "game.chat_group_link";
  // Reads the settings above again (the settings store is ready only once the paths are set).
  static void LoadSettings();
};

}  // namespace game
