/*
 * Small value types for positions, rectangles, colours and 2D transforms, computed without shared
 * state. Transforms are built from Translate, Scale and Rotate, joined with the product and
 * applied to points, with the rightmost factor acting first.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Screen and canvas coordinates have their origin at the top left, y pointing down.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec2i {
  int x = 0, y = 0;
  constexpr bool operator==(const Vec2i&) const = default;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr Vec2 pos() const { return {x, y}; }
  constexpr Vec2 size() const { return {w, h}; }
  constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
  constexpr float right() const { return x + w; }
  constexpr float bottom() const { return y + h; }
  // The right and bottom edges are outside, so a point on the border of two touching rectangles
  // belongs to just one.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  constexpr bool operator==(const Rect&) const = default;
  // Rectangles that don't overlap give a zero width or height, never a negative one.
  Rect Intersect(const Rect& o) const {
    float l = std::max(x, o.x), t = std::max(y, o.y);
    float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    return {l, t, std::max(0.f, r - l), std::max(0.f, b - t)};
  }
};

// 8-bit RGBA colour; `a` 255 is opaque.
struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {255, 255, 255, 255}; }
  static constexpr Color Black() { return {0, 0, 0, 255}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  constexpr Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
  // Component-wise product, as a tint multiplies a sprite's colour.
  constexpr Color operator*(Color o) const {
    // The products are computed as int, so they don't overflow, and the division rounds down: 128
    // * 128 / 255 is 64. White leaves a colour unchanged.
    return {uint8_t(r * o.r / 255), uint8_t(g * o.g / 255), uint8_t(b * o.b / 255), uint8_t(a * o.a / 255)};
  }
  float alpha01() const { return a / 255.f; }
};

// Parses "#RRGGBB" or "#RRGGBBAA" (alpha last, as rich text writes it). Returns false when malformed.
bool ParseHexColor(const char* text, size_t len, Color& out);

// 2D affine transform: [a c tx; b d ty].
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Translate({10, 0}) * Scale({2, 2}) takes x = 3 to 16; the other order gives 26.
  Affine operator*(const Affine& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine Inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the identity is returned instead.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // As y points down, positive angles turn clockwise on screen: 90 takes (1, 0) to (0, 1).
  static Affine Rotate(float degrees) {
    float r = degrees * 3.14159265358979f / 180.f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Lengths of the transformed unit axes, so mirroring is lost: Scale({-2, 3}) gives (2, 3).
  Vec2 ScaleFactor() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
  // The direction of the transformed x axis, from -180 to 180, so a turn of 270 reads as -90.
  float RotationDegrees() const { return std::atan2(b, a) * 180.f / 3.14159265358979f; }
};

}  // namespace engine
