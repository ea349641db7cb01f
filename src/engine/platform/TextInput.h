#pragma once
#include "engine/Math.h"

namespace engine {

// The platform's text entry (IME), for the input field that has focus. `screenRect` is the
// field in logical screen pixels, so the IME candidate window opens next to it. Both do
// nothing when no window is open (headless runs and tests).
void StartTextInput(const Rect& screenRect);
void StopTextInput();
bool TextInputActive();

}  // namespace engine
