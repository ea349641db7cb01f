#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"

namespace golden {

// A named run of scenario commands, usable as one word in a state's scenario.
struct Macro {
  std::string name;
  std::string commands;
};

// One golden picture: `name` and the screen make its file name (tests/golden/png/NAME@WxH.png).
struct State {
  std::string name;
  engine::Vec2i screen;
  std::string scenario;  // commands separated by ';'
};

// The local time every state starts at (a Wednesday noon): what the task screen counts down from.
inline constexpr const char* kNow = "2026-12-30 12:00";

const std::vector<Macro>& Macros();
const std::vector<State>& States();

}  // namespace golden
