#pragma once
// A page may not loop: the browser calls the game once per display frame instead. In the
// browser build RunFramesInBrowser hands `step` to it and never returns (the game's objects stay
// alive; the page ends when the tab does); elsewhere it returns false at once and the caller
// loops as a program does.
#include <functional>

namespace engine {

bool RunFramesInBrowser(std::function<bool()> step);

}  // namespace engine
