#pragma once
#include <string>

#include "game/core/EnumUIType.h"

namespace game {

// Top-level resource folders.
enum class ResPathFile { None = 0, UiPanel = 1, Audio = 2 };

// The path rules of panels and sounds.
class ResPathManager {
 public:
  // "UiPanel/MainPanel"
  static std::string GetUiPath(EnumUIType name);
  // "Audio/Effect/音效_点击返回UI" for "Effect/音效_点击返回UI"
  static std::string GetAudioPath(const std::string& name);
};

}  // namespace game
