#pragma once
#include "engine/Math.h"

namespace engine {

// Tells the platform that text entry starts or stops, so an on-screen keyboard or an IME
// window shows near `screenRect` (logical screen pixels). Safe to call without a window.
void StartPlatformTextInput(const Rect& screenRect);
void StopPlatformTextInput();
bool PlatformTextInputActive();

}  // namespace engine
