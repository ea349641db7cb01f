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

const std::vector<Macro>& Macros();
const std::vector<State>& States();

}  // namespace golden
