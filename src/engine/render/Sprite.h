#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// Nine-slice borders in source pixels: left, top, right, bottom. Zero means a plain image.
struct SpriteBorder {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

struct RasterJob;

// An image loaded from PNG or SVG. SVG sprites are rasterised at the size they are drawn at,
// so they stay crisp on any screen. A sprite keeps what it draws: the textures of the sizes
// drawn lately, the decoded pixels of pixel art until its texture exists, and for vector art
// its file name (or, for art made in code, its short text), never every size nor a full-size
// raster. Every texture and decoded buffer is counted in one art memory with a budget; what was
// drawn least recently goes first when it is exceeded, and is made again if drawn again.
// Main thread only (the rasterising workers never touch a sprite).
class Sprite {
 public:
  std::string name;
  Vec2i size;           // natural size in pixels (SVG: its declared size)
  SpriteBorder border;  // in natural-size pixels; scale by texture size / size for a vector texture
  // Vector art that may show its placeholder for a few frames while a worker rasterises it, on
  // a renderer that rasterises in the background (the ads' art). Other art is rasterised when
  // first drawn, so a screen's own art is complete in its first frame.
  bool backgroundRaster = false;
  // Drawn (times the tint) while vector art is still being rasterised; clear draws nothing.
  Color placeholder = Color::Clear();

  Sprite() = default;
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // Loads a PNG or SVG file; null (and one error line in the log) when missing or unreadable.
  // An SVG is not rasterised here: only its declared size is read.
  static std::shared_ptr<Sprite> Load(const std::string& file);
  // Decodes an image held in memory (PNG, or SVG text when `isSvg`); null and a log line when
  // the bytes are not a readable image.
  static std::shared_ptr<Sprite> FromMemory(const std::string& name, const std::string& bytes, bool isSvg);
  static std::shared_ptr<Sprite> FromPixels(const std::string& name, PixelBuffer pixels);

  // A texture of this sprite for `renderer`, rasterised near `pixelSize` when vector (never
  // smaller, so it is only ever scaled down). A renderer that draws no pixels gets a texture of
  // the right size and nothing is rasterised. A renderer that rasterises in the background gets
  // art marked backgroundRaster from a worker thread: until it is ready, another size already
  // made (scaled) or null with pending() true. Null and not pending when it cannot be made.
  TexturePtr TextureFor(Renderer& renderer, Vec2i pixelSize);
  // Whether the last TextureFor is still waiting for a worker's raster.
  bool pending() const { return pending_; }
  // The pixels at the natural size, decoded or rasterised now when not kept (tests, tools).
  PixelBuffer pixels() const;
  bool isVector() const { return vector_; }
  // How many times vector art was rasterised for a texture (tests check the cache with it).
  int rasterisations() const { return rasterisations_; }
  // Textures this sprite holds now (tests).
  size_t textureCount() const;
  // Whether the art made last had no transparent pixel at all (unknown until some is made).
  bool opaque() const { return opaque_; }
  // Whether a texture of some size is at hand for `renderer`, so a draw shows the art itself.
  bool hasTextureFor(const Renderer& renderer) const;

  // The width an SVG is rasterised at for a wanted width: rounded up to one of eight steps per
  // octave, so an animated size re-rasterises rarely and never draws more than 1/8 too big.
  static int RasterStep(int wantedWidth);
  // The width TextureFor rasterises vector art at for `pixelSize`: the wanted box covered in both
  // directions (the aspect stays the art's own), then RasterStep; the natural width for no box.
  int RasterWidthFor(Vec2i pixelSize) const;

  // Makes at once every raster that TextureFor would otherwise make one after another on the
  // main thread for these (sprite, pixel size) draws: vector art not left to the background
  // workers, not failed, with no texture nor raster asked of that width yet. The main thread
  // and a few helper threads share the work and it returns with all of it done; each sprite is
  // handed its rasters, so its TextureFor for the same size (this frame) takes them as it takes
  // a worker's. The pixels are those TextureFor would make. Fewer than two such rasters, or a
  // renderer that draws no pixels: nothing happens. Main thread only, as sprites are.
  using Draws = std::vector<std::pair<Sprite*, Vec2i>>;
  static void RasteriseTogether(Renderer& renderer, const Draws& draws);
  // For a renderer whose frames can wait (a window): asks the helper threads for every raster
  // TextureFor would make on the main thread for these draws (and RasteriseTogether would make
  // in the frame), without waiting for them; true while any of them is still being made. A frame
  // about to show new art is held until this is false, so the art is made while the previous
  // frame shows and the main thread never rasterises in the frame that shows it.
  static bool RasteriseAhead(Renderer& renderer, const Draws& draws);
  // Off, windows make a screen's art in the frame that shows it (RasteriseTogether), as tests
  // and benchmarks compare. On by default.
  static void SetRasteriseAhead(bool on);
  static bool rasteriseAheadOn();
  // Blocks until every raster asked of RasteriseAhead is made (a frame that waited long enough).
  static void WaitForArtAhead();
  // Rasters RasteriseAhead has asked for since the start (tests, benchmarks).
  static size_t rastersMadeAhead();
  // Rasters RasteriseTogether has made since the start (tests, benchmarks).
  static size_t rastersMadeTogether();
  // Off, RasteriseTogether does nothing and every raster is made where it is drawn, one after
  // another: what tests and benchmarks compare it with. On by default.
  static void SetRasteriseTogether(bool on);

  // --- the art memory shared by every sprite
  // Ends a drawn frame: textures and pixels over the budget go, least recently drawn first (what
  // the last two frames drew stays), and so does anything not drawn for a while. The budget is
  // for a 1080x1920 output; `outputScale` (output pixels per logical pixel) scales it by the
  // output's pixel count, down to 8 MB.
  static void EndFrame(float outputScale = 1.f);
  static void SetMemoryBudget(size_t bytes);
  static size_t memoryBudget();
  // Bytes of textures and decoded pixels held by all sprites.
  static size_t MemoryInUse();
  // Blocks until the workers have finished every raster asked for (tests, benchmarks, shots).
  static void WaitForRasters();
  // Rasters finished by workers and not yet turned into textures, and those still queued.
  static size_t RastersInFlight();

 private:
  friend struct ArtMemory;
  struct Held;
  TexturePtr Upload(Renderer& renderer, int width, const PixelBuffer& pixels);
  bool RasteriseNow(int width, PixelBuffer& out) const;
  // Whether TextureFor would rasterise `width` on the main thread for `renderer` now.
  bool RastersNowFor(const Renderer& renderer, int width) const;
  void AddJob(std::shared_ptr<RasterJob> job);
  void Forget(Held* held);
  void CountPixels();

  std::string file_;  // where pixel or vector art can be read again
  std::string svg_;   // vector art made in code, which has no file
  bool vector_ = false;
  bool failed_ = false;  // the art cannot be rasterised: it is drawn as a plain box
  bool opaque_ = false;
  bool pending_ = false;
  PixelBuffer pixels_;  // pixel art, until its textures exist (kept when it has no file)
  bool pixelsCounted_ = false;
  std::vector<Held*> held_;  // textures and pixels in the art memory
  std::vector<std::shared_ptr<RasterJob>> jobs_;
  int rasterisations_ = 0;
};
using SpritePtr = std::shared_ptr<Sprite>;

// The width and height an SVG declares on its svg element (the viewBox when it gives none);
// false when it declares no usable size.
bool ReadSvgSize(std::string_view svg, Vec2i& out);

}  // namespace engine
