#pragma once

namespace engine {

// Easing curves: map progress 0..1 to an eased 0..1 (OutBack overshoots on the way).
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack };

float Evaluate(Ease ease, float t);

}  // namespace engine
