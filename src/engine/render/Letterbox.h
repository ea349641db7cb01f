#pragma once
#include "engine/Math.h"

namespace engine {

// How the logical screen sits in an output of another size: scaled uniformly to fit, centred,
// with bars on the two sides that are left over. The offset is a whole number of logical
// pixels, as SDL's viewport needs.
struct Letterbox {
  float scale = 1;  // output pixels per logical pixel
  Vec2i viewport;   // top-left of the logical screen, in logical pixels from the output's corner
  Vec2i logical;

  static Letterbox Fit(Vec2i output, Vec2i logical);
  // An output pixel position as a logical screen position (outside the screen in the bars).
  Vec2 ToLogical(Vec2 output) const;
  // A logical screen rectangle in output pixels.
  Rect ToOutput(const Rect& logicalRect) const;
};

}  // namespace engine
