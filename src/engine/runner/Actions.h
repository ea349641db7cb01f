#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/input/Input.h"

namespace engine {

class Session;

// What a player does, as input pushed into the engine and frames run, so the game's own
// dispatch decides what happens. Scenario commands and the C++ test harness share these.

// Pointer moves to `screenPoint` and goes down (one frame), then up (a second frame).
void TapAt(Session& session, Vec2 screenPoint);
// A finger drawn from `from` to `to`: down at `from` (one frame), moved along a straight line
// over the frames covering `seconds` (at least one), up at `to` (a last frame).
void DragAt(Session& session, Vec2 from, Vec2 to, double seconds);
// The key goes down for one frame.
void PressKey(Session& session, Key key);
// Text arrives as the IME or keyboard would send it, for one frame.
void TypeText(Session& session, const std::string& utf8);
// Frames of 1/60 s covering `seconds` (rounded to the nearest frame). Returns the frames run.
int WaitSeconds(Session& session, double seconds);
int FramesFor(double seconds);

}  // namespace engine
