#pragma once
#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace engine {

// The moving part of a scroll view: an offset in units (0 = the start, `max` = the end),
// moved by drags and the wheel, coasting with inertia after a drag is let go.
class ScrollMotion {
 public:
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  Vec2 velocity;
  bool dragging = false;

  void BeginDrag(Vec2 offset) {
    dragging = true;
    velocity = {};
    prev_ = offset;
  }
  void EndDrag() { dragging = false; }
  void Stop() { velocity = {}; }

  // Once per frame: while dragging, follows the speed of the drag; afterwards coasts.
  // Returns the new offset, clamped to 0..max.
  Vec2 Step(Vec2 offset, Vec2 max, float dt) {
    if (dt <= 0) return offset;
    if (dragging) {
      Vec2 now = (offset - prev_) / dt;
      float k = std::min(1.f, dt * 10);
      velocity = velocity + (now - velocity) * k;
    } else if (inertia && (velocity.x != 0 || velocity.y != 0)) {
      float decay = std::pow(decelerationRate, dt);
      velocity = velocity * decay;
      if (std::fabs(velocity.x) < 1) velocity.x = 0;
      if (std::fabs(velocity.y) < 1) velocity.y = 0;
      offset = offset + velocity * dt;
      if (offset.x <= 0 || offset.x >= max.x) velocity.x = 0;
      if (offset.y <= 0 || offset.y >= max.y) velocity.y = 0;
    } else {
      velocity = {};
    }
    offset = {std::clamp(offset.x, 0.f, std::max(0.f, max.x)), std::clamp(offset.y, 0.f, std::max(0.f, max.y))};
    prev_ = offset;
    return offset;
  }

 private:
  Vec2 prev_;
};

}  // namespace engine
