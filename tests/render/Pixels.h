/*
 * Helpers that read, build, compare and print RGBA pixels, so render tests can check single pixels
 * and show readable colours when a check fails.
 */
#pragma once
#include <cstdlib>
#include <ostream>

#include "engine/Math.h"
#include "engine/render/Renderer.h"

// Pixel access for the render tests.
inline engine::Color PixelAt(const engine::PixelBuffer& p, int x, int y) {
  // Rows follow one another, four bytes a pixel; x and y must lie inside the buffer.
  const uint8_t* d = &p.rgba[(size_t(y) * p.width + x) * 4];
  return {d[0], d[1], d[2], d[3]};
}

inline engine::PixelBuffer SolidPixels(int w, int h, engine::Color c) {
  engine::PixelBuffer p;
  p.width = w;
  p.height = h;
  p.rgba.resize(size_t(w) * h * 4);
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    p.rgba[i] = c.r;
    p.rgba[i + 1] = c.g;
    p.rgba[i + 2] = c.b;
    p.rgba[i + 3] = c.a;
  }
  return p;
}

// Channels within `tolerance` of each other (blending rounds differently per backend).
inline bool Near(engine::Color a, engine::Color b, int tolerance = 2) {
  auto d = [&](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) <= tolerance; };
  return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b) && d(a.a, b.a);
}

namespace engine {
// Sits in Color's own namespace so that gtest finds it by argument-dependent lookup.
inline std::ostream& operator<<(std::ostream& o, const Color& c) {
  return o << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine
