/*
 * Turns key names into keys and keeps one frame's input. BeginFrame replays the queued pointer
 * events in order to update the position and pressed state, so events must be pushed before it;
 * EndFrame then empties the queues.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

Key KeyFromName(const std::string& name) {
  if (name == "space") return Key::Space;
  if (name == "escape") return Key::Escape;
  if (name == "return") return Key::Return;
  if (name == "backspace") return Key::Backspace;
  if (name == "tab") return Key::Tab;
  if (name == "f3") return Key::F3;
  // Relies on the enum listing letters in order: "c" is Key::A + 2, Key::C.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return Key(int(Key::A) + (name[0] - 'a'));
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return Key(int(Key::Num0) + (name[0] - '0'));
  return Key::Unknown;
}

bool Input::GetKeyDown(Key k) const { return std::find(keysDown_.begin(), keysDown_.end(), k) != keysDown_.end(); }

void Input::BeginFrame() {
  for (auto& e : pointer_) {
    if (e.type != PointerEvent::Type::Wheel) pointerPos_ = e.position;
    if (e.type == PointerEvent::Type::Down) pressed_ = true;
    if (e.type == PointerEvent::Type::Up) pressed_ = false;
  }
}

void Input::EndFrame() {
  // The pressed state, composition, focus and quit request outlive the frame.
  pointer_.clear();
  keysDown_.clear();
  text_.clear();
  focusChanged_ = false;
}

}  // namespace engine
