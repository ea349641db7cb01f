#pragma once
#include "engine/Math.h"

namespace engine {

class Renderer;

// What a graphic needs to draw itself: the renderer, its node's local-to-screen matrix and
// size, the alpha multiplier of enclosing canvas groups, and the root's pixels per unit.
struct RenderContext {
  Renderer& renderer;
  Affine world;
  Vec2 size;            // the node's rectangle in its own units
  float alpha = 1;      // product of the enclosing CanvasGroup alphas
  float rootScale = 1;  // screen pixels per canvas unit, without node scaling
  Rect clip{-1e9f, -1e9f, 2e9f, 2e9f};

  // A local rectangle (units, origin at the node's top-left) as an upright screen rectangle
  // around its mapped centre; `rotation` receives the node's screen rotation in degrees.
  Rect ToScreen(const Rect& local, float* rotation = nullptr) const {
    Vec2 c = world.Apply(local.center());
    Vec2 s = world.ScaleFactor();
    if (rotation) *rotation = world.RotationDegrees();
    float w = local.w * s.x, h = local.h * s.y;
    return {c.x - w / 2, c.y - h / 2, w, h};
  }
  Rect NodeScreenRect(float* rotation = nullptr) const { return ToScreen({0, 0, size.x, size.y}, rotation); }
  Color Apply(Color c) const { return c.WithAlpha(uint8_t(std::clamp(c.a * alpha + 0.5f, 0.f, 255.f))); }
};

}  // namespace engine
