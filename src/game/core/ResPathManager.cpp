/*
 * Builds resource paths by putting a fixed folder before a name, without checking that anything
 * exists there.
 */
#include "game/core/ResPathManager.h"

namespace game {

std::string ResPathManager::GetUiPath(EnumUIType name) { return std::string("UiPanel") + "/" + EnumUITypeName(name); }

std::string ResPathManager::GetAudioPath(const std::string& name) { return "Audio/" + name; }

}  // namespace game
