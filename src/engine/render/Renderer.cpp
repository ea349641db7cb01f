/*
 * Supplies renderer ids and the null renderer's textures, which keep a size but no pixels.
 */
#include "engine/render/Renderer.h"

#include <atomic>

namespace engine {
namespace {
// Atomic, so renderers constructed on different threads still get distinct ids, starting at 1.
std::atomic<uint64_t> g_nextRendererId{1};

class NullTexture : public Texture {
 public:
  explicit NullTexture(Vec2i s) : size_(s) {}
  Vec2i size() const override { return size_; }
  size_t bytes() const override { return 0; }  // no pixels

 private:
  Vec2i size_;
};
}  // namespace

Renderer::Renderer() : id_(g_nextRendererId++) {}

TexturePtr NullRenderer::CreateTexture(const PixelBuffer& pixels) {
  return std::make_shared<NullTexture>(Vec2i{pixels.width, pixels.height});
}

}  // namespace engine
