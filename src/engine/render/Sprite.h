#pragma once
#include <map>
#include <memory>
#include <string>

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
  Vec2i size;            // natural size in pixels (SVG: its declared size)
  SpriteBorder border;

  // Loads a PNG or SVG file; null when missing or unreadable.
  static std::shared_ptr<Sprite> Load(const std::string& file);
  // Decodes an image held in memory (PNG, or SVG text when `isSvg`).
  static std::shared_ptr<Sprite> FromMemory(const std::string& name, const std::string& bytes, bool isSvg);
  static std::shared_ptr<Sprite> FromPixels(const std::string& name, PixelBuffer pixels);

  // A texture of this sprite for `renderer`, rasterised near `pixelSize` when vector.
  TexturePtr TextureFor(Renderer& renderer, Vec2i pixelSize);
  const PixelBuffer& pixels() const { return pixels_; }
  bool isVector() const { return !svg_.empty(); }

 private:
  PixelBuffer pixels_;
  std::string svg_;
  struct Cached {
    Renderer* renderer;
    Vec2i size;
    TexturePtr texture;
  };
  std::vector<Cached> cache_;
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
