#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// Nine-slice borders in source pixels: left, top, right, bottom. Zero means a plain image.
struct SpriteBorder {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

// An image loaded from PNG or SVG. SVG sprites are rasterised at the size they are drawn at,
// so they stay crisp on any screen.
class Sprite {
 public:
  std::string name;
  Vec2i size;           // natural size in pixels (SVG: its declared size)
  SpriteBorder border;  // in natural-size pixels; scale by texture size / size for a vector texture

  // Loads a PNG or SVG file; null (and one error line in the log) when missing or unreadable.
  static std::shared_ptr<Sprite> Load(const std::string& file);
  // Decodes an image held in memory (PNG, or SVG text when `isSvg`); null and a log line when
  // the bytes are not a readable image.
  static std::shared_ptr<Sprite> FromMemory(const std::string& name, const std::string& bytes, bool isSvg);
  static std::shared_ptr<Sprite> FromPixels(const std::string& name, PixelBuffer pixels);

  // A texture of this sprite for `renderer`, rasterised near `pixelSize` when vector (never
  // smaller, so it is only ever scaled down). Null when the renderer cannot make it.
  TexturePtr TextureFor(Renderer& renderer, Vec2i pixelSize);
  const PixelBuffer& pixels() const { return pixels_; }  // SVG: rasterised at its natural size
  bool isVector() const { return !svg_.empty(); }
  // How many times vector art was rasterised for a texture (tests check the cache with it).
  int rasterisations() const { return rasterisations_; }

  // The width an SVG is rasterised at for a wanted width: rounded up to one of eight steps per
  // octave, so an animated size re-rasterises rarely and never draws more than 1/8 too big.
  static int RasterStep(int wantedWidth);

 private:
  PixelBuffer pixels_;
  std::string svg_;
  struct Cached {
    uint64_t renderer;
    int width;  // raster width for vector art, 0 for pixel art
    TexturePtr texture;
    uint64_t lastUse;
  };
  std::vector<Cached> cache_;
  uint64_t uses_ = 0;
  int rasterisations_ = 0;
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
