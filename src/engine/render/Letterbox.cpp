/*
 * Fits a logical screen into an output and converts coordinates both ways.
 */
#include "engine/render/Letterbox.h"

#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(Vec2i output, Vec2i logical) {
  Letterbox box;
  box.logical = logical;
  // A non-positive size keeps scale 1, so ToLogical does not divide by zero.
  if (output.x <= 0 || output.y <= 0 || logical.x <= 0 || logical.y <= 0) return box;
  // Output 1920x1200 with logical 1280x720 gives scale 1.5 and viewport {0, 40}.
  box.scale = std::min(float(output.x) / logical.x, float(output.y) / logical.y);
  // The small bias keeps rounding error from pushing an exact fit to -1.
  box.viewport = {int(std::floor((output.x / box.scale - logical.x) / 2 + 1e-3f)),
                  int(std::floor((output.y / box.scale - logical.y) / 2 + 1e-3f))};
  return box;
}

Vec2 Letterbox::ToLogical(Vec2 output) const {
  return {output.x / scale - float(viewport.x), output.y / scale - float(viewport.y)};
}

Rect Letterbox::ToOutput(const Rect& r) const {
  // The offset is in logical pixels, so it is added before scaling.
  return {(r.x + float(viewport.x)) * scale, (r.y + float(viewport.y)) * scale, r.w * scale, r.h * scale};
}

}  // namespace engine
