#pragma once
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Component;
class Graphic;
class Input;
class Node;
class Renderer;

// Input dispatch and drawing of the UI tree. The overlay (ad views) is hit first and drawn
// last, above every panel. Drawing goes parents before children and siblings in order, so
// later siblings lie on top; hit testing walks the same order backwards over graphics that
// are raycast targets.
class UiSystem {
 public:
  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The engine's UI system, null when no engine exists.
  static UiSystem* Current();

  // The running engine as the UI sees it, set by the engine while it exists and empty while none
  // runs (the UI stands below the engine and does not include it): its UI system, and its overlay
  // and canvas roots.
  struct EngineRoots {
    Node* overlay;
    Node* canvas;
  };
  static inline UiSystem* (*engineUi)() = nullptr;
  static inline EngineRoots (*engineRoots)() = nullptr;

  // Dispatches this frame's pointer, wheel and key input: the overlay first, then the canvas.
  void ProcessInput(Input& input, Node& overlay, Node& canvas);
  // Draws the canvas, then the overlay above it, as PrepareDraw gathered them this frame (or
  // gathering them now and waiting for their art).
  void Draw(Renderer& renderer, Node& canvas, Node& overlay, Node* feedback = nullptr);
  // Gathers what Draw is to draw, leaves out what is covered and asks for the vector art it
  // lacks. A renderer whose frames can wait (a window) has that art made on helper threads: true
  // while it is still being made, when the frame is better held so the previous one stays on
  // screen. Other renderers have it made here, on several cores at once (false).
  // Labels are made ahead for `textBudget` a frame at most (at least one label a frame).
  static constexpr std::chrono::milliseconds kTextBudget{4};
  bool PrepareDraw(Renderer& renderer, Node& canvas, Node& overlay, Node* feedback = nullptr,
                   std::chrono::steady_clock::duration textBudget = kTextBudget);

  // The node of the top-most raycast-target graphic under a screen point (overlay before
  // canvas), or null. Without roots it uses the current engine's.
  Node* HitTest(Vec2 screenPoint) const;
  Node* HitTest(Vec2 screenPoint, Node& overlay, Node& canvas) const;
  Graphic* HitGraphic(Vec2 screenPoint, Node& overlay, Node& canvas) const;

  // --- keyboard focus (the input field)
  FocusHandler* focused() const { return focused_; }
  void SetFocus(FocusHandler* handler);
  void ClearFocus() { SetFocus(nullptr); }

  // Pointer movement, in canvas units, before a press becomes a drag.
  static constexpr float kDragThresholdUnits = 10;
  bool dragging() const { return dragging_; }

  // Drops every reference to an object that is going away (graphic or handler).
  static void Forget(const void* object);

 private:
  void OnDown(Vec2 p, Node& overlay, Node& canvas);
  void OnMove(Vec2 p, float threshold);
  void OnUp(Vec2 p, Node& overlay, Node& canvas);
  void OnWheel(Vec2 p, Vec2 wheel, Node& overlay, Node& canvas);
  void ForgetObject(const void* object);

  // Pointer state between events.
  bool pressed_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  Graphic* pressGraphic_ = nullptr;
  PointerHandler* pressHandler_ = nullptr;
  DragHandler* dragHandler_ = nullptr;
  PointerData data_;
  Vec2 lastPosition_;
  FocusHandler* focused_ = nullptr;
  uint64_t prepared_ = 0;  // the renderer PrepareDraw gathered for, until Draw draws it
};

}  // namespace engine
