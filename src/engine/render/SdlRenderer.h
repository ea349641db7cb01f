#pragma once
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlTexture;

// A rectangle of whole pixels (SDL_Rect's layout, without SDL's header).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  PixelRect Intersect(const PixelRect& o) const;
};

// The SDL2 backend: an SDL_Renderer drawing either into a window (GPU when there is one) or
// into a 32-bit surface in memory (software). Draw calls take logical screen pixels; in a
// window the logical screen is scaled and letterboxed into whatever size the window has.
// In software, a stretched or tinted draw is prepared once at its drawn size and colour (and
// kept in a small cache), because SDL's scaling and colour-modulating blits are slow.
class SdlRenderer : public Renderer {
 public:
  // Null (with an error in the log) when SDL cannot make a renderer.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, Vec2i logicalSize, bool vsync);
  static std::unique_ptr<SdlRenderer> Offscreen(Vec2i size);
  ~SdlRenderer() override;

  std::string name() const override;
  Vec2i outputSize() const override { return logical_; }

  void BeginFrame(Color clear) override;
  void EndFrame() override;

  void FillRect(const Rect& dst, Color color) override;
  void DrawTexture(const Texture& tex, const Rect& src, const Rect& dst, Color tint,
                   float rotationDeg = 0) override;
  void PushClip(const Rect& clip) override;
  void PopClip() override;

  TexturePtr CreateTexture(const PixelBuffer& pixels) override;
  bool ReadPixels(PixelBuffer& out) override;
  float pixelScale() const override { return pixelScale_; }
  bool drawsExactRects() const override { return !software_; }
  bool drawsThroughDriver() const override { return !software_; }
  // A window's art is rasterised by workers; an offscreen picture waits for its art. Either can
  // be switched (benchmarks make an offscreen renderer behave as a window's).
  bool rastersInBackground() const override { return background_ ? *background_ : window_ != nullptr; }
  void SetBackgroundRasters(bool on) { background_ = on; }

  // A frame's draws are kept until EndFrame, then those hidden under later opaque draws are
  // skipped or (software) cut to what shows; in a window a draw is left out only when hidden
  // whole, the others drawn as they were asked. On by default; off draws every one, for comparison.
  void SetOcclusionCulling(bool on) { cull_ = on; }
  // Draws of the last finished frame skipped whole, and cut to a smaller part, by that culling.
  int culledDraws() const { return culled_; }
  int trimmedDraws() const { return trimmed_; }
  // Whether the last frame begun left its clear out (a window's frame covered whole by opaque draws).
  bool clearLeftOut() const { return clearLeftOut_; }

  // A window's groups of draws (banners) kept as a picture of their own and drawn as one opaque
  // draw while they stay the same (below). On by default; off draws every group as its draws.
  void BeginGroup(uint64_t key) override;
  void EndGroup() override;
  void SetComposition(bool on) { compose_ = on; }
  // Groups of the last finished frame drawn as their composed picture, and the ones whose picture
  // was taken in it; the composed pictures kept, their bytes, and the most bytes they may take.
  int composedDraws() const { return composed_; }
  int composedBuilt() const { return built_; }
  // Of those taken, the ones read back once the frame's draws were all carried out (nothing drawn
  // after them touched them), rather than in the middle of the frame.
  int composedBuiltLate() const { return builtLate_; }
  size_t compositesKept() const { return composites_.size(); }
  size_t compositeBytes() const { return compositeBytes_; }
  size_t compositeBudget() const;
  // Whether the group of this key was drawn as its composed picture in the last finished frame.
  bool drewComposed(uint64_t key) const;

  // Window renderers only: the logical screen shown letterboxed in the window.
  void SetLogicalSize(Vec2i size);
  bool isSoftware() const { return software_; }
  SDL_Renderer* sdl() const { return state_->renderer; }

  // Shared with the textures, so a texture outliving its renderer knows not to touch SDL.
  struct State {
    SDL_Renderer* renderer = nullptr;
  };

 private:
  SdlRenderer() = default;
  void ApplyViewport();
  float pixelScale_ = 1.f;  // the letterbox's scale in a window, as of the frame begun last
  void ApplyClip();
  void Clear();
  double CountPixels(const Rect& dst);

  std::shared_ptr<State> state_ = std::make_shared<State>();
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  Vec2i logical_;
  bool software_ = false;
  std::optional<bool> background_;
  bool inFrame_ = false;
  bool framed_ = false;  // a frame has finished, so ReadPixels has something to return
  std::vector<Rect> clips_;

  // --- software: draws prepared at their final size and tint
  struct PreparedKey {
    uint64_t texture;
    int sx, sy, sw, sh, w, h;
    uint32_t tint;
    bool operator==(const PreparedKey&) const = default;
  };
  struct PreparedHash {
    size_t operator()(const PreparedKey& k) const;
  };
  struct Prepared {
    PreparedKey key;
    SDL_Texture* texture;
    size_t bytes;
    PixelRect opaque;  // a rectangle of its pixels that are all fully opaque (may be empty)
  };
  SDL_Texture* PreparedFor(const SdlTexture& tex, const PreparedKey& key, PixelRect* opaque);
  void ClearPrepared();
  std::list<Prepared> prepared_;
  std::unordered_map<PreparedKey, std::list<Prepared>::iterator, PreparedHash> preparedIndex_;
  size_t preparedBytes_ = 0;
  size_t preparedThisFrame_ = 0;  // pixels
  uint64_t frames_ = 0;

  // --- the frame's draws, carried out at EndFrame
  struct Draw {
    // fill and copy: whole pixels (software); copyScaled: SDL's own blit; fillScaled: a fill at
    // fractions of pixels (a window's).
    enum class Kind { fill, copy, copyScaled, fillScaled } kind = Kind::fill;
    std::shared_ptr<const Texture> keep;  // the texture drawn, alive until the draw is carried out
    SDL_Texture* texture = nullptr;
    PixelRect src, dst;                                  // copy: whole pixels
    float fx = 0, fy = 0, fw = 0, fh = 0, rotation = 0;  // copyScaled: SDL's own blit
    uint8_t r = 255, g = 255, b = 255, a = 255;          // fill colour, or the texture's modulation
    bool hasClip = false;
    PixelRect clip;
    PixelRect opaque;  // on screen: pixels this draw makes fully opaque (empty when none is sure)
    double pixels = 0;  // output pixels it was counted for in the frame's stats
    bool replace = false;  // a window's opaque art: drawn without blending
    bool whole = false;    // part of a group whose picture is taken: never left out or cut
    uint64_t capture = 0;  // the group whose picture is taken once this, its last draw, is done
    uint64_t partial = 0;  // the group whose showing part of a picture this is (kept while covered the same)
  };
  void Queue(Draw d);
  void Flush();  // carries out the queued draws, culled
  void Carry(const Draw& d, const PixelRect* clip);
  bool cull_ = true;
  Color clear_;
  bool clearPending_ = false;  // a window's clear, until the frame's draws show whether it is needed
  bool clearLeftOut_ = false;
  bool fillsOutput_ = false;  // the logical screen covers the window's output (no bars)
  std::vector<Draw> queue_;
  std::vector<SDL_Texture*> retired_;  // prepared textures evicted while the queue may use them
  // --- a window's composed groups. A group whose first draw is opaque over a rectangle of whole
  // output pixels (the draw's own, or the clip of the banner's mask inside it) is, once it has
  // held still for a frame, drawn as its draws one more time and the rectangle's pixels then read
  // back from the window into a texture of their own: the picture is the very pixels its draws
  // make, to the byte. In later frames that texture stands for the draws inside the rectangle,
  // copied 1:1 without blending or filtering, while the draws stay the same (their textures,
  // places, colours and clips, on the screen: a group that moves even by a whole pixel may land
  // on other roundings in the driver, so it is drawn as its draws and taken again once still).
  // Over the opaque first draw, what lies beneath never shows.
  struct Composite {
    std::shared_ptr<SdlTexture> target;
    PixelRect at;                    // its output pixels
    PixelRect part;                  // the ones its picture holds: all of them, or the part that shows
    std::vector<Draw> draws;         // as last seen
    uint64_t used = 0, changed = 0, shown = 0;  // frames: drawn, changed, drawn as the picture
    bool current = false;                       // the target holds `draws`
  };
  bool TryCompose(size_t start);
  PixelRect Touched(const Draw& d, bool most) const;
  PixelRect ShowingPart(size_t after, const PixelRect& at) const;
  void KeepPartsShowing();
  // The draws a group's showing part stands for, put back when its cover is not the same.
  std::vector<std::pair<uint64_t, std::vector<Draw>>> partDraws_;
  void Capture(uint64_t key);
  PixelRect OutputReach(const Draw& d) const;
  void DropComposites(bool all);
  bool compose_ = true;
  int groupDepth_ = 0;
  size_t groupStart_ = 0;
  uint64_t groupKey_ = 0;
  bool groupValid_ = false;
  std::unordered_map<uint64_t, Composite> composites_;
  size_t compositeBytes_ = 0;
  size_t capturedThisFrame_ = 0;  // output pixels asked to be read back in the frame being drawn
  size_t readMidFrame_ = 0;       // of those, read back before the frame's last draw
  int composed_ = 0, built_ = 0, composing_ = 0, building_ = 0, builtLate_ = 0, buildingLate_ = 0;
  std::vector<uint8_t> covered_;       // per tile of the surface (4x4 pixels), while culling
  std::vector<PixelRect> bands_;       // the parts of draws still showing, while culling
  int culled_ = 0, trimmed_ = 0, culling_ = 0, trimming_ = 0;
};

}  // namespace engine
