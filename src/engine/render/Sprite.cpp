#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/render/ImageIO.h"

namespace engine {
namespace {

constexpr size_t kCachePerSprite = 6;  // a few sizes on a couple of renderers
constexpr int kMaxRasterWidth = 4096;

bool LooksLikeSvg(const std::string& file, const std::string& bytes) {
  std::string ext = file.size() >= 4 ? file.substr(file.size() - 4) : "";
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (ext == ".svg") return true;
  if (ext == ".png") return false;
  return bytes.substr(0, 512).find("<svg") != std::string::npos;
}

}  // namespace

int Sprite::RasterStep(int wanted) {
  if (wanted <= 16) return std::max(1, (wanted + 3) / 4 * 4);
  int octave = 0;
  while ((2 << octave) <= wanted) ++octave;  // 2^octave <= wanted < 2^(octave+1)
  int step = 1 << (octave - 3);
  return std::min(kMaxRasterWidth, (wanted + step - 1) / step * step);
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& file) {
  std::string bytes;
  if (!ReadFileBytes(file, bytes)) {
    Log::Error("sprite not found: " + file);
    return nullptr;
  }
  return FromMemory(file, bytes, LooksLikeSvg(file, bytes));
}

std::shared_ptr<Sprite> Sprite::FromMemory(const std::string& name, const std::string& bytes, bool isSvg) {
  PixelBuffer pixels;
  std::string error;
  bool ok = isSvg ? RasteriseSvg(bytes, {0, 0}, pixels, &error) : DecodeImage(bytes, pixels, &error);
  if (!ok) {
    Log::Error("cannot read sprite " + name + ": " + error);
    return nullptr;
  }
  auto s = FromPixels(name, std::move(pixels));
  if (isSvg) s->svg_ = bytes;
  return s;
}

std::shared_ptr<Sprite> Sprite::FromPixels(const std::string& name, PixelBuffer pixels) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->size = {pixels.width, pixels.height};
  s->pixels_ = std::move(pixels);
  return s;
}

TexturePtr Sprite::TextureFor(Renderer& renderer, Vec2i pixelSize) {
  int width = 0;  // pixel art has one texture whatever the size
  if (isVector()) {
    width = size.x;
    // Cover the wanted box in both directions; the aspect stays the art's own.
    if (pixelSize.x > 0 && pixelSize.y > 0 && size.y > 0) {
      float wanted = std::max(float(pixelSize.x), float(pixelSize.y) * size.x / size.y);
      width = RasterStep(int(std::ceil(wanted - 1e-3f)));
    }
  }
  ++uses_;
  for (auto& c : cache_)
    if (c.renderer == renderer.id() && c.width == width) {
      c.lastUse = uses_;
      return c.texture;
    }

  TexturePtr texture;
  if (width > 0 && width != size.x) {
    PixelBuffer raster;
    std::string error;
    ++rasterisations_;
    if (!RasteriseSvg(svg_, {width, 0}, raster, &error)) {
      Log::Error("cannot rasterise sprite " + name + ": " + error);
      return nullptr;
    }
    texture = renderer.CreateTexture(raster);
  } else {
    texture = renderer.CreateTexture(pixels_);
  }
  if (!texture) return nullptr;
  if (cache_.size() >= kCachePerSprite) {
    auto oldest = std::min_element(cache_.begin(), cache_.end(),
                                   [](const Cached& a, const Cached& b) { return a.lastUse < b.lastUse; });
    cache_.erase(oldest);
  }
  cache_.push_back({renderer.id(), width, texture, uses_});
  return texture;
}

}  // namespace engine
