#pragma once
#include "engine/Math.h"

namespace engine {

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0 for left, 0.5 for centre, 1 for right (and the same for upper, middle, lower).
inline float HorizontalFraction(TextAlign a) { return float(int(a) % 3) * 0.5f; }
// NOLINTNEXTLINE(bugprone-integer-division): the row, a whole number on purpose
inline float VerticalFraction(TextAlign a) { return float(int(a) / 3) * 0.5f; }

struct TextStyle {
  int fontSize = 36;  // canvas units
  Color color = Color::Black();
  bool bold = false;
  TextAlign align = TextAlign::MiddleCenter;
  bool wrap = true;          // wrap at the rectangle's width; otherwise lines overflow
  float lineSpacing = 1.0f;  // multiple of the font's line height
  bool richText = true;      // <color=#RRGGBB[AA]>, <size=N>, <b> ... </b>; tags are never drawn
  bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
