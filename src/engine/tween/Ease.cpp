/*
 * Shapes tween progress: it clamps the input to 0..1, then applies the chosen polynomial, so each
 * curve starts at 0 and ends at 1 whatever it does between.
 */
#include "engine/tween/Ease.h"

#include <algorithm>

namespace engine {

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  constexpr float kBack = 1.70158f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    // Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
  }
  return t;
}

}  // namespace engine
