#pragma once
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                       LowerCenter, LowerRight };

struct TextStyle {
  int fontSize = 36;          // canvas units
  Color color = Color::Black();
  bool bold = false;
  TextAlign align = TextAlign::MiddleCenter;
  bool wrap = true;           // wrap at the rectangle's width; otherwise lines overflow
  float lineSpacing = 1.0f;   // multiple of the font's line height
  bool richText = true;       // <color=#RRGGBB[AA]>, <size=N>, <b> ... </b>; tags are never drawn
  bool operator==(const TextStyle&) const = default;
};

// A rasterised block of text, ready to draw. `size` is in pixels.
struct TextImage {
  TexturePtr texture;
  Vec2i size;
};

// Lays out and rasterises UTF-8 text with the game's CJK font. Results are cached per renderer
// and input, so an unchanged label costs no new rasterisation.
class TextEngine {
 public:
  static TextEngine& Get();

  // Renders `text` at `scale` screen pixels per unit, wrapped within `maxWidth` units when the
  // style wraps. Null for empty text or when no font is available.
  const TextImage* Render(Renderer& renderer, std::string_view text, const TextStyle& style, float maxWidth,
                          float scale);
  // The size in units that `text` takes, wrapped within `maxWidth` when the style wraps.
  Vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth);
  // How many rasterisations happened (cache misses); tests check the cache with it.
  size_t rasterisations() const { return rasterisations_; }
  void ClearCache();

 private:
  size_t rasterisations_ = 0;
};

// The text without rich-text tags, as a player reads it.
std::string StripRichText(std::string_view text);

}  // namespace engine
