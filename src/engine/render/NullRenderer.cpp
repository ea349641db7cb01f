/*
 * Gives the null renderer textures that remember only the pixel buffer's width and height; the
 * pixels themselves are never copied.
 */
#include "engine/render/Renderer.h"

namespace engine {
namespace {
class NullTexture : public Texture {
 public:
  explicit NullTexture(Vec2i s) : size_(s) {}
  Vec2i size() const override { return size_; }

 private:
  Vec2i size_;
};
}  // namespace

TexturePtr NullRenderer::CreateTexture(const PixelBuffer& pixels) {
  return std::make_shared<NullTexture>(Vec2i{pixels.width, pixels.height});
}

}  // namespace engine
