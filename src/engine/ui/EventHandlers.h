#pragma once
#include "engine/Math.h"

namespace engine {

class Input;
class Node;

// What a handler learns about the pointer. Positions are logical screen pixels.
struct PointerData {
  Vec2 position;       // where the pointer is now
  Vec2 pressPosition;  // where it went down
  Vec2 delta;          // movement since the last event
  Vec2 wheel;          // wheel steps, y positive away from the user
  Node* pressNode = nullptr;  // the node whose graphic was hit on the way down
};

// Interfaces a component implements to receive UI input. Events go to the nearest handler
// on the hit node or its ancestors. Their destructors tell the UI system, so a handler that
// is freed while pressed or focused is simply dropped.
class PointerHandler {
 public:
  virtual ~PointerHandler();
  virtual void OnPointerDown(const PointerData&) {}
  virtual void OnPointerUp(const PointerData&) {}
  // Up landed on the same handler that went down, without a drag in between.
  virtual void OnPointerClick(const PointerData&) {}
};

class DragHandler {
 public:
  virtual ~DragHandler();
  virtual void OnBeginDrag(const PointerData&) {}
  virtual void OnDrag(const PointerData&) {}
  virtual void OnEndDrag(const PointerData&) {}
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler();
  virtual void OnScroll(const PointerData&) {}
};

// A control that takes the keyboard while focused (the input field).
class FocusHandler {
 public:
  virtual ~FocusHandler();
  virtual void OnFocus() {}
  virtual void OnBlur() {}
  // Called once per frame while focused, with the frame's typed text and keys.
  virtual void OnKeyboard(const Input&) {}
};

}  // namespace engine
