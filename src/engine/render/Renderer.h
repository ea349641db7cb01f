#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A picture the renderer can draw. Its pixels live wherever the backend keeps them. Textures are
// held by shared pointers, so a backend that draws later than it is asked keeps them alive.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  virtual ~Texture() = default;
  virtual Vec2i size() const = 0;
  // Memory its pixels take, every copy the backend keeps counted: caches budget by this.
  virtual size_t bytes() const { return size_t(size().x) * size_t(size().y) * 4; }
};
using TexturePtr = std::shared_ptr<Texture>;

// RGBA pixels, 8 bits per channel, rows top to bottom, no padding.
struct PixelBuffer {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool empty() const { return width <= 0 || height <= 0; }
};

// A memory budget meant for a full-size (1080x1920) output, at `outputScale` output pixels per
// logical pixel: a smaller window holds the same pictures and labels in fewer pixels, so the
// budget follows the output's pixel count (for output scales from 1/4 to 4).
inline size_t ShareForOutput(size_t fullSizeBytes, float outputScale) {
  const double k = std::clamp(double(outputScale), 0.25, 4.0);
  return size_t(double(fullSizeBytes) * k * k);
}

// Draws in logical screen pixels (origin top left, y down). Backends: SDL2 (window or offscreen
// software surface) and a null renderer that only counts.
class Renderer {
 public:
  Renderer();
  virtual ~Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Unique for the whole run, unlike the address: caches key textures by it, so a new renderer
  // at a freed one's address never gets the old one's textures.
  uint64_t id() const { return id_; }
  virtual std::string name() const = 0;
  virtual Vec2i outputSize() const = 0;

  virtual void BeginFrame(Color clear) = 0;
  virtual void EndFrame() = 0;

  virtual void FillRect(const Rect& dst, Color color) = 0;
  // Draws `src` (texture pixels) of `tex` into `dst`, multiplied by `tint`, rotated by
  // `rotationDeg` about `dst`'s centre (clockwise on screen, as y points down). A texture is
  // drawn only by the renderer that created it.
  virtual void DrawTexture(const Texture& tex, const Rect& src, const Rect& dst, Color tint,
                           float rotationDeg = 0) = 0;
  // Clipping: drawing is limited to the intersection of every pushed rectangle.
  virtual void PushClip(const Rect& clip) = 0;
  virtual void PopClip() = 0;
  // The draws between these make up one picture (a banner: its background, art and labels) that
  // stays the same from frame to frame. A renderer that can may draw them once into a picture of
  // their own at their pixel size and then draw that picture, the same pixels in one draw, until
  // they change. `key` names the group across frames (unique for the run). Groups do not nest:
  // one inside another is part of the outer one.
  virtual void BeginGroup(uint64_t /*key*/) {}
  virtual void EndGroup() {}

  virtual TexturePtr CreateTexture(const PixelBuffer& pixels) = 0;
  // False for a backend that never shows pixels: it takes textures of the right size with no
  // pixels in them, so text and art need not be rasterised for it.
  virtual bool drawsPixels() const { return true; }
  // True for a backend whose frames must not wait for vector art: sprites rasterise for it on
  // worker threads and draw a stand-in meanwhile. Offscreen pictures wait and are complete.
  virtual bool rastersInBackground() const { return false; }
  // True when textures land exactly on their (fractional) rectangles, as a GPU draws them; false
  // when each draw is rounded to whole pixels on its own (software), so a texture may reach a
  // pixel past its rectangle.
  virtual bool drawsExactRects() const { return false; }
  // True when a graphics driver draws the frames (a window's GPU renderer): it allocates and
  // frees buffers of its own every frame, and keeps the textures' pixels.
  virtual bool drawsThroughDriver() const { return false; }
  // The last finished frame's pixels; false when the backend keeps none.
  virtual bool ReadPixels(PixelBuffer& out) = 0;
  // Output pixels per logical pixel: text is rasterised at this density so it stays sharp when
  // the logical screen is shown larger or smaller in a window. 1 for offscreen pictures.
  virtual float pixelScale() const { return 1.f; }

  // Counters since the last BeginFrame, for tests and benchmarks.
  struct Stats {
    int fills = 0, textures = 0, clipped = 0;
    // Output pixels painted (after clipping), counted once per draw, less what a renderer that
    // leaves out covered draws left out (complete once the frame has ended).
    double pixels = 0;
  };
  const Stats& stats() const { return stats_; }

 protected:
  Stats stats_;

 private:
  uint64_t id_;
};

// Draws nothing; keeps the counters so tests can see what would have been drawn.
class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(Vec2i size) : size_(size) {}
  std::string name() const override { return "null"; }
  Vec2i outputSize() const override { return size_; }
  void SetOutputSize(Vec2i size) { size_ = size; }
  void BeginFrame(Color) override { stats_ = {}; }
  void EndFrame() override {}
  void FillRect(const Rect&, Color) override { ++stats_.fills; }
  void DrawTexture(const Texture&, const Rect&, const Rect&, Color, float) override { ++stats_.textures; }
  void PushClip(const Rect&) override { ++stats_.clipped; }
  void PopClip() override {}
  TexturePtr CreateTexture(const PixelBuffer& pixels) override;
  bool ReadPixels(PixelBuffer&) override { return false; }
  bool drawsPixels() const override { return false; }

 private:
  Vec2i size_;
};

}  // namespace engine
