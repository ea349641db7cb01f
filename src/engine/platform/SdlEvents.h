#pragma once
#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/render/Letterbox.h"

namespace engine {

Key KeyFromSdl(SDL_Keycode key);

// Turns one window's SDL events into engine input. Mouse and touch become one pointer in
// logical screen pixels; the letterbox bars are taken off here, not by SDL.
class EventTranslator {
 public:
  // `window` is the size SDL reports events in, `output` the drawable pixels behind it.
  void SetMapping(Vec2i window, Vec2i output, Vec2i logical);
  void Translate(const SDL_Event& event, Input& input);

  Vec2 WindowToLogical(Vec2 windowPoint) const;
  Rect LogicalToWindow(const Rect& logicalRect) const;

 private:
  void Pointer(Input& input, PointerEvent::Type type, Vec2 windowPoint);

  Letterbox box_;
  Vec2 outputPerWindow_{1, 1};
  Vec2i window_;
  Vec2 last_;  // last pointer position, logical
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;  // the one finger that drives the pointer
};

}  // namespace engine
