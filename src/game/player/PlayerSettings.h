#pragma once
#include <string>

// Build settings of the player layer, kept in this one place until the engine's settings store
// serves them.
namespace playersettings {

// The players' chat-group link opened by the main hub's help button.
inline std::string ChatGroupLink() { return "https://qm.qq.com/q/adcollector-players"; }

}  // namespace playersettings
