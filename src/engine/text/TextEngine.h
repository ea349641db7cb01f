#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextStyle.h"

namespace engine {

// A rasterised block of text, ready to draw. `size` is in pixels; `units` is the size to draw
// it at, in units: its pixels at the scale it was rendered for, or a little less where that keeps
// it inside its box. The image is as wide as its widest line, each line aligned within it by the
// style's alignment; place the image in the label's rectangle by the same alignment.
struct TextImage {
  TexturePtr texture;
  Vec2i size;
  Vec2 units;
};

// Lays out and rasterises UTF-8 text with the game's CJK font. Results are cached per renderer
// and input, so an unchanged label costs no new rasterisation. Main thread only.
class TextEngine {
 public:
  // Labels the last two frames did not draw are kept while all the labels together take no more
  // than this (at full size): enough for a screen or two to come back to without rasterising them again, not
  // the labels of every ad shown and closed since (those would fill the cache with dead text).
  static constexpr size_t kIdleImageBytes = 6u << 20;
  static TextEngine& Get();
  // The game's font and the fallbacks tried after it, in order.
  static std::vector<std::filesystem::path> DefaultFonts();

  TextEngine();
  // Uses the first of `fonts` that opens (tests pass a missing one to see the fallback).
  explicit TextEngine(std::vector<std::filesystem::path> fonts);
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // Renders `text` at `scale` screen pixels per unit, wrapped within `maxWidth` units when the
  // style wraps (and maxWidth > 0). A text that fits `maxWidth` at one pixel per unit is drawn
  // within it at every scale (see TextImage::units). With `maxHeight` > 0 (units) the lines that
  // would start below it are not laid out: the image holds what a box of that height shows, and
  // no image is ever larger than a texture can be. Null for empty
  // text or when no font is available. The pointer stays valid until the next Render,
  // EndFrame or ClearCache; copy the TextImage to keep it.
  const TextImage* Render(Renderer& renderer, std::string_view text, const TextStyle& style, float maxWidth,
                          float scale, float maxHeight = 0);
  // The size in units that `text` takes, wrapped within `maxWidth` when the style wraps. Lines
  // break as Render breaks them at any scale; pass the scale it is drawn at for the exact size
  // of the image (fonts are hinted per pixel size). Without a font the size is an estimate.
  Vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth, float scale = 1.f);
  // How many rasterisations happened (cache misses); tests check the cache with it.
  size_t rasterisations() const { return rasterisations_; }
  // What the engine did so far, for tests and benchmarks: labels rasterised, font faces opened
  // (each pixel size and weight is a face of its own), faces open now, and pieces of text
  // measured by the font (a piece measured again at the same size comes from a cache).
  struct Counts {
    size_t rasterisations = 0;
    size_t facesOpened = 0;
    size_t facesOpen = 0;
    size_t widthsMeasured = 0;
  };
  Counts counts() const;
  // Ends a drawn frame: labels the last two frames did not draw go, least recently drawn first,
  // while the labels kept are over kIdleImageBytes (what is drawn stays, up to the cache's cap).
  // Both are for a full-size output and shrink with a smaller window's `pixelScale`.
  void EndFrame(float pixelScale = 1.f);
  // Bytes of the labels' textures kept (as their renderers count them).
  size_t imageBytes() const;
  void ClearCache();
  // Changes whenever a measurement may come out otherwise than before (the font loaded, the
  // caches cleared): results kept outside the engine are good while it stays the same.
  uint64_t generation() const;
  bool hasFont();
  // Starts reading and opening the font on a thread of its own (the window opens meanwhile);
  // the first use waits for it.
  void LoadInBackground();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  size_t rasterisations_ = 0;
};

// The text without rich-text tags, as a player reads it.
std::string StripRichText(std::string_view text);

}  // namespace engine
