#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class Key { Unknown, Space, Escape, Return, Backspace, Delete, Left, Right, Up, Down, Home, End, Tab,
                 A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
                 Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, F3 };

// Parses "space", "escape", "return", "a".."z", "0".."9", "f3"; Unknown otherwise.
Key KeyFromName(const std::string& name);

struct PointerEvent {
  enum class Type { Down, Move, Up, Wheel };
  Type type = Type::Down;
  Vec2 position;   // logical screen pixels
  Vec2 wheel;      // wheel steps, y positive away from the user (scrolls content up)
};

// This frame's input, filled by the window (or by a scenario) and read by the UI dispatch and
// the game. Cleared at the start of every frame.
class Input {
 public:
  // --- fed by the platform or a scenario
  void PushPointer(PointerEvent e) { pointer_.push_back(e); }
  void PushKeyDown(Key k) { keysDown_.push_back(k); }
  void PushText(const std::string& utf8) { text_ += utf8; }
  void SetComposition(const std::string& utf8) { composition_ = utf8; }
  void RequestQuit() { quit_ = true; }
  void SetFocus(bool focused) { focusChanged_ = focusChanged_ || focused != focused_; focused_ = focused; }

  // --- read during the frame
  const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }
  bool GetKeyDown(Key k) const;
  const std::string& text() const { return text_; }
  const std::string& composition() const { return composition_; }
  Vec2 pointerPosition() const { return pointerPos_; }
  bool pointerPressed() const { return pressed_; }
  bool quitRequested() const { return quit_; }
  bool focused() const { return focused_; }
  bool focusChangedThisFrame() const { return focusChanged_; }
  const std::vector<Key>& keysDown() const { return keysDown_; }

  // Moves queued events into "this frame" and clears last frame's.
  void BeginFrame();
  void EndFrame();

 private:
  std::vector<PointerEvent> pending_, pointer_;
  std::vector<Key> keysDown_;
  std::string text_, composition_;
  Vec2 pointerPos_;
  bool pressed_ = false;
  bool quit_ = false;
  bool focused_ = true;
  bool focusChanged_ = false;
};

}  // namespace engine
