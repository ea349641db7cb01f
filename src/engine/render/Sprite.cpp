#include "engine/render/Sprite.h"

namespace engine {

// Placeholder until the SDL2_image loader lands.
std::shared_ptr<Sprite> Sprite::Load(const std::string&) { return nullptr; }
std::shared_ptr<Sprite> Sprite::FromMemory(const std::string&, const std::string&, bool) { return nullptr; }
std::shared_ptr<Sprite> Sprite::FromPixels(const std::string& name, PixelBuffer pixels) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->size = {pixels.width, pixels.height};
  s->pixels_ = std::move(pixels);
  return s;
}
TexturePtr Sprite::TextureFor(Renderer& renderer, Vec2i) {
  for (auto& c : cache_)
    if (c.renderer == &renderer) return c.texture;
  auto t = renderer.CreateTexture(pixels_);
  cache_.push_back({&renderer, size, t});
  return t;
}

}  // namespace engine
