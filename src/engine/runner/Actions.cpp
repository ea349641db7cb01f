/*
 * Plays gestures by pushing pointer, key and text events into the engine's input and stepping the
 * session, so a frame runs between one state and the next. A gesture ends early once a step
 * returns false. Durations become whole frames.
 */
#include "engine/runner/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/app/Session.h"

namespace engine {

void TapAt(Session& session, Vec2 p) {
  Input& in = session.engine().input();
  in.PushPointer({PointerEvent::Type::Move, p, {}});
  in.PushPointer({PointerEvent::Type::Down, p, {}});
  if (!session.Step()) return;
  // Fetched from the session again, so nothing relies on `in` staying valid across a step.
  session.engine().input().PushPointer({PointerEvent::Type::Up, p, {}});
  session.Step();
}

void DragAt(Session& session, Vec2 from, Vec2 to, double seconds) {
  Input& in = session.engine().input();
  in.PushPointer({PointerEvent::Type::Move, from, {}});
  in.PushPointer({PointerEvent::Type::Down, from, {}});
  if (!session.Step()) return;
  // 0.25 s gives 15 moves, the last with t = 1; zero seconds still gives one.
  const int steps = std::max(1, FramesFor(seconds));
  for (int i = 1; i <= steps; ++i) {
    const float t = float(i) / float(steps);
    session.engine().input().PushPointer({PointerEvent::Type::Move, from + (to - from) * t, {}});
    if (!session.Step()) return;
  }
  session.engine().input().PushPointer({PointerEvent::Type::Up, to, {}});
  session.Step();
}

void PressKey(Session& session, Key key) {
  session.engine().input().PushKeyDown(key);
  session.Step();
}

void TypeText(Session& session, const std::string& utf8) {
  session.engine().input().PushText(utf8);
  session.Step();
}

int FramesFor(double seconds) {
  // Written as a negation so that NaN also gives 0.
  if (!(seconds > 0)) return 0;
  return int(std::llround(seconds / Engine::kFrameStep));
}

int WaitSeconds(Session& session, double seconds) { return session.Frames(FramesFor(seconds)); }

}  // namespace engine
