#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SoftBlit.h"

namespace engine {

namespace {
constexpr size_t kMaxPrepared = 1024;
constexpr size_t kMaxPreparedBytes = 24u << 20;
constexpr size_t kPrepareBudget = 256 * 1024;  // pixels a frame, a few milliseconds of work
uint64_t g_nextTextureSerial = 1;

// Edges rounded on their own, so rectangles that touch stay touching (nine-slices, tiles).
SDL_Rect ToPixelRect(const Rect& r) {
  int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
  int x1 = int(std::lround(r.right())), y1 = int(std::lround(r.bottom()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

uint32_t Pack(Color c) { return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a; }

PixelRect FromSdl(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }
SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

// A rectangle of ARGB pixels that are all fully opaque: the longest run of whole opaque rows or
// of whole opaque columns, whichever is larger (a card with rounded corners gives its middle).
PixelRect OpaqueInterior(const uint32_t* argb, int w, int h) {
  auto opaque = [&](int x, int y) { return (argb[size_t(y) * w + x] >> 24) == 255; };
  PixelRect rows, cols;
  for (int y = 0, run = 0; y < h; ++y) {
    bool all = true;
    for (int x = 0; x < w && all; ++x) all = opaque(x, y);
    run = all ? run + 1 : 0;
    if (run > rows.h) rows = {0, y - run + 1, w, run};
  }
  for (int x = 0, run = 0; x < w; ++x) {
    bool all = true;
    for (int y = 0; y < h && all; ++y) all = opaque(x, y);
    run = all ? run + 1 : 0;
    if (run > cols.w) cols = {x - run + 1, 0, run, h};
  }
  return int64_t(rows.w) * rows.h >= int64_t(cols.w) * cols.h ? rows : cols;
}

constexpr int kTile = 4;  // the culling's grain, in pixels
constexpr uint64_t kCompositeFrames = 4;  // frames a composed picture is kept while not drawn
}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

class SdlTexture : public Texture {
 public:
  SdlTexture(std::shared_ptr<SdlRenderer::State> owner, SDL_Texture* texture, Vec2i size, bool readable,
             PixelRect opaque)
      : owner_(std::move(owner)),
        texture_(texture),
        size_(size),
        serial_(g_nextTextureSerial++),
        readable_(readable),
        opaque_(opaque) {}
  ~SdlTexture() override {
    // SDL already freed it when its renderer went away.
    if (owner_->renderer) SDL_DestroyTexture(texture_);
  }
  Vec2i size() const override { return size_; }
  SDL_Texture* sdl() const { return texture_; }
  const SdlRenderer::State* owner() const { return owner_.get(); }
  uint64_t serial() const { return serial_; }
  // Software only: the texture is a surface in memory whose pixels can be read back, so stretched
  // and tinted draws are prepared from it rather than from a second copy kept beside it.
  bool readable() const { return readable_; }
  const PixelRect& opaque() const { return opaque_; }  // all fully opaque there (when culling)

 private:
  std::shared_ptr<SdlRenderer::State> owner_;
  SDL_Texture* texture_;
  Vec2i size_;
  uint64_t serial_;  // never reused, unlike an address
  bool readable_;
  PixelRect opaque_;
};

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, Vec2i logicalSize, bool vsync) {
  SDL_Renderer* r = nullptr;
  const Uint32 accelerated = SDL_RENDERER_ACCELERATED;
  if (vsync) r = SDL_CreateRenderer(window, -1, accelerated | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(window, -1, accelerated);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    Log::Error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlRenderer> out(new SdlRenderer());
  out->state_->renderer = r;
  out->window_ = window;
  out->logical_ = logicalSize;
  SDL_RendererInfo info;
  out->software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(Vec2i size) {
  if (size.x <= 0 || size.y <= 0) {
    Log::Error("cannot create an offscreen renderer of " + std::to_string(size.x) + "x" +
               std::to_string(size.y));
    return nullptr;
  }
  // A screen has no alpha of its own: 32-bit XRGB is what SDL's fast software alpha blits
  // write to, and it reads back opaque.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!r) {
    Log::Error(std::string("cannot create an offscreen renderer: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  std::unique_ptr<SdlRenderer> out(new SdlRenderer());
  out->state_->renderer = r;
  out->surface_ = surface;
  out->logical_ = size;
  out->software_ = true;
  return out;
}

SdlRenderer::~SdlRenderer() {
  queue_.clear();
  DropComposites(true);
  for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
  retired_.clear();
  ClearPrepared();
  SDL_DestroyRenderer(state_->renderer);
  state_->renderer = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
}

std::string SdlRenderer::name() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(state_->renderer, &info) != 0) return "sdl";
  return std::string("sdl-") + info.name + (surface_ ? "-offscreen" : "");
}

void SdlRenderer::SetLogicalSize(Vec2i size) {
  if (size.x > 0 && size.y > 0) logical_ = size;
}

void SdlRenderer::ApplyViewport() {
  SDL_Renderer* r = state_->renderer;
  if (!window_) return;  // an offscreen surface is the logical screen itself
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  Letterbox box = Letterbox::Fit({w, h}, logical_);
  if (box.scale > 0) pixelScale_ = box.scale;
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderSetScale(r, box.scale, box.scale);
  SDL_Rect viewport{box.viewport.x, box.viewport.y, logical_.x, logical_.y};
  SDL_RenderSetViewport(r, &viewport);
  // No letterbox bars: the logical screen is the whole output, to the pixel.
  fillsOutput_ = box.viewport.x == 0 && box.viewport.y == 0 &&
                 std::abs(float(logical_.x) * box.scale - float(w)) < 1e-3f &&
                 std::abs(float(logical_.y) * box.scale - float(h)) < 1e-3f;
}

void SdlRenderer::BeginFrame(Color clear) {
  Flush();  // a frame never ended: its draws go under the clear
  groupDepth_ = 0;
  stats_ = {};
  clips_.clear();
  inFrame_ = true;
  ++frames_;
  preparedThisFrame_ = 0;
  capturedThisFrame_ = 0;
  readMidFrame_ = 0;
  SDL_Renderer* r = state_->renderer;
  SDL_RenderSetClipRect(r, nullptr);
  ApplyViewport();
  clear_ = clear;
  clearLeftOut_ = false;
  // A window's clear waits for the frame's draws: when they cover the whole screen with opaque
  // pixels (a panel's background) it is left out, a screen of pixels the driver need not fill.
  clearPending_ = window_ && !software_ && cull_;
  if (!clearPending_) Clear();
}

void SdlRenderer::Clear() {
  SDL_Renderer* r = state_->renderer;
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, clear_.r, clear_.g, clear_.b, clear_.a);
  SDL_RenderClear(r);
  clearPending_ = false;
}

void SdlRenderer::EndFrame() {
  Flush();
  culled_ = culling_, trimmed_ = trimming_;
  culling_ = trimming_ = 0;
  composed_ = composing_, built_ = building_, builtLate_ = buildingLate_;
  composing_ = building_ = buildingLate_ = 0;
  groupDepth_ = 0;
  if (clips_.size()) {
    clips_.clear();
    SDL_RenderSetClipRect(state_->renderer, nullptr);
  }
  if (window_)
    SDL_RenderPresent(state_->renderer);
  else
    SDL_RenderFlush(state_->renderer);
  DropComposites(false);
  inFrame_ = false;
  framed_ = true;
}

double SdlRenderer::CountPixels(const Rect& dst) {
  Rect r = clips_.empty() ? dst : dst.Intersect(clips_.back());
  const double pixels = double(r.w) * double(r.h) * double(pixelScale_) * double(pixelScale_);
  stats_.pixels += pixels;
  return pixels;
}

namespace {
// The whole pixels inside a rectangle given in fractions of pixels.
PixelRect Inner(float x, float y, float w, float h) {
  const int x0 = int(std::ceil(x)), y0 = int(std::ceil(y));
  const int x1 = int(std::floor(x + w)), y1 = int(std::floor(y + h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A window's clip in output pixels: SDL scales each of its x, y, w and h and drops the fraction,
// so a clip on half output pixels loses half a pixel on the left or top and one at the far edge.
PixelRect ScissorOf(const PixelRect& c, float s) {
  const double k = double(s);
  return {int(double(c.x) * k), int(double(c.y) * k), int(double(c.w) * k), int(double(c.h) * k)};
}

// The logical clip SDL turns into exactly these output pixels; false when there is none (at
// scales over 1, where not every output pixel starts a logical one).
bool ClipFor(const PixelRect& out, float s, PixelRect* logical) {
  const double k = double(s);
  *logical = {int(std::ceil(double(out.x) / k)), int(std::ceil(double(out.y) / k)), int(std::ceil(double(out.w) / k)),
              int(std::ceil(double(out.h) / k))};
  const PixelRect back = ScissorOf(*logical, s);
  return back.x == out.x && back.y == out.y && back.w == out.w && back.h == out.h;
}

// The logical rectangle a draw can touch (its clip applied), for a fill or a copy at fractions
// of pixels; a turned one's box around its corners.
Rect Extent(float fx, float fy, float fw, float fh, float rotation) {
  if (rotation == 0.f) return {fx, fy, fw, fh};
  const float cx = fx + fw / 2, cy = fy + fh / 2;
  const double rad = double(rotation) * 3.14159265358979323846 / 180.0;
  const float c = float(std::abs(std::cos(rad))), s = float(std::abs(std::sin(rad)));
  const float hw = (fw * c + fh * s) / 2 + 1, hh = (fw * s + fh * c) / 2 + 1;
  return {cx - hw, cy - hh, 2 * hw, 2 * hh};
}

// The logical pixels wholly inside a rectangle of output pixels.
PixelRect LogicalInside(const PixelRect& out, float s) {
  const double k = double(s);
  const int x0 = int(std::ceil(double(out.x) / k)), y0 = int(std::ceil(double(out.y) / k));
  const int x1 = int(std::floor(double(out.x + out.w) / k)), y1 = int(std::floor(double(out.y + out.h) / k));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A draw's rectangle in a window put on whole output pixels, as the software renderer puts it in
// logical ones: a picture drawn at its own size in pixels (give or take float error) keeps that
// size, its corner moved to the nearest pixel; any other has its edges rounded each on its own, so
// pieces that touch (a nine-slice's) still touch. The viewport's corner is a whole pixel too. A
// draw thinner than half a pixel is left as it is rather than lost.
Rect OnWholePixels(const Rect& dst, int w, int h, float scale) {
  if (scale <= 0) return dst;
  const float x0 = std::round(dst.x * scale), y0 = std::round(dst.y * scale);
  float x1 = std::round((dst.x + dst.w) * scale), y1 = std::round((dst.y + dst.h) * scale);
  if (std::abs(dst.w * scale - float(w)) < 0.01f && std::abs(dst.h * scale - float(h)) < 0.01f)
    x1 = x0 + float(w), y1 = y0 + float(h);
  if (x1 <= x0 || y1 <= y0) return dst;
  return {x0 / scale, y0 / scale, (x1 - x0) / scale, (y1 - y0) / scale};
}
}  // namespace

void SdlRenderer::FillRect(const Rect& dst, Color color) {
  ++stats_.fills;
  if (color.a == 0 || dst.w <= 0 || dst.h <= 0) return;
  if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
  const double pixels = CountPixels(dst);
  SDL_Renderer* r = state_->renderer;
  if (software_) {
    Draw d;
    d.dst = FromSdl(ToPixelRect(dst));
    d.r = color.r, d.g = color.g, d.b = color.b, d.a = color.a;
    if (color.a == 255) d.opaque = d.dst;
    d.pixels = pixels;
    Queue(std::move(d));
    return;
  }
  if (cull_) {
    // Kept for the frame's end like a software draw, drawn whole at its own fractions of pixels.
    Draw d;
    d.kind = Draw::Kind::fillScaled;
    d.fx = dst.x, d.fy = dst.y, d.fw = dst.w, d.fh = dst.h;
    d.r = color.r, d.g = color.g, d.b = color.b, d.a = color.a;
    if (color.a == 255) d.opaque = Inner(dst.x, dst.y, dst.w, dst.h);
    d.pixels = pixels;
    Queue(std::move(d));
    return;
  }
  SDL_SetRenderDrawBlendMode(r, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
  {
    SDL_FRect rect{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderFillRectF(r, &rect);
  }
}

void SdlRenderer::DrawTexture(const Texture& tex, const Rect& src, const Rect& dst, Color tint,
                              float rotationDeg) {
  ++stats_.textures;
  auto* t = dynamic_cast<const SdlTexture*>(&tex);
  if (!t || t->owner() != state_.get()) {
    // A texture of another renderer would be a dangling handle here; drawing it is a bug upstream.
    static bool warned = false;
    if (!warned) Log::Error("a texture was drawn with a renderer that did not create it");
    warned = true;
    return;
  }
  if (tint.a == 0 || dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
  if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
  const double pixels = CountPixels(dst);
  SDL_Rect s = ToPixelRect(src);
  s.x = std::clamp(s.x, 0, t->size().x - 1);
  s.y = std::clamp(s.y, 0, t->size().y - 1);
  s.w = std::clamp(s.w, 1, t->size().x - s.x);
  s.h = std::clamp(s.h, 1, t->size().y - s.y);

  if (software_ && rotationDeg == 0.f) {
    SDL_Rect d = ToPixelRect(dst);
    // Drawn at its own size give or take float error (a label placed by layout math): keep it 1:1.
    if (std::abs(dst.w - float(s.w)) < 0.01f && std::abs(dst.h - float(s.h)) < 0.01f) {
      d.x = int(std::lround(dst.x)), d.y = int(std::lround(dst.y));
      d.w = s.w, d.h = s.h;
    }
    if (d.w <= 0 || d.h <= 0) return;
    // Copied 1:1, with the modulation the texture has now, as SDL would take it.
    auto copy = [&](SDL_Texture* texture, const SDL_Rect& from, PixelRect opaque) {
      Draw q;
      q.kind = Draw::Kind::copy;
      q.keep = t->weak_from_this().lock();
      q.texture = texture;
      q.src = FromSdl(from);
      q.dst = FromSdl(d);
      SDL_GetTextureColorMod(texture, &q.r, &q.g, &q.b);
      SDL_GetTextureAlphaMod(texture, &q.a);
      if (q.a == 255) {
        opaque = opaque.Intersect(q.src);
        q.opaque = {opaque.x - q.src.x + q.dst.x, opaque.y - q.src.y + q.dst.y, opaque.w, opaque.h};
      }
      q.pixels = pixels;
      Queue(std::move(q));
    };
    if (d.w == s.w && d.h == s.h && tint == Color::White()) {
      copy(t->sdl(), s, t->opaque());
      return;
    }
    PreparedKey key{t->serial(), s.x, s.y, s.w, s.h, d.w, d.h, Pack(tint)};
    PixelRect opaque;
    if (SDL_Texture* p = PreparedFor(*t, key, &opaque)) {
      copy(p, SDL_Rect{0, 0, d.w, d.h}, opaque);
      return;
    }
    // Over this frame's budget (everything changing size at once): SDL's own, plainer blit.
  }
  // Text and art are rasterised at the output's density and drawn onto whole output pixels, as
  // the software renderer draws them. Left at fractions of a pixel, filtering would smear every
  // glyph and icon edge over two pixels.
  const Rect at = !software_ && rotationDeg == 0.f ? OnWholePixels(dst, s.w, s.h, pixelScale_) : dst;
  SDL_Texture* st = t->sdl();
  SDL_SetTextureColorMod(st, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(st, tint.a);
  if (software_ || cull_) {
    Draw q;
    q.kind = Draw::Kind::copyScaled;
    q.keep = t->weak_from_this().lock();
    q.texture = st;
    q.src = FromSdl(s);
    q.fx = at.x, q.fy = at.y, q.fw = at.w, q.fh = at.h, q.rotation = rotationDeg;
    q.r = tint.r, q.g = tint.g, q.b = tint.b, q.a = tint.a;
    q.pixels = pixels;
    const PixelRect o = t->opaque().Intersect(q.src);
    // Art with no transparent pixel is drawn over what lies below instead of blended with it: the
    // same pixels, for less of the driver's work.
    q.replace = !software_ && tint.a == 255 && o.w == q.src.w && o.h == q.src.h;
    if (!software_ && rotationDeg == 0.f && tint.a == 255 && !o.empty()) {
      // Filtered while scaled: a texel next to a transparent one may blend with it, so the sure
      // part is a texel in from the edges of the opaque one, mapped to where it lands.
      const float kx = at.w / float(s.w), ky = at.h / float(s.h);
      const float x0 = float(o.x - s.x + (o.x > s.x ? 1 : 0)), x1 = float(o.x + o.w - s.x - (o.x + o.w < s.x + s.w ? 1 : 0));
      const float y0 = float(o.y - s.y + (o.y > s.y ? 1 : 0)), y1 = float(o.y + o.h - s.y - (o.y + o.h < s.y + s.h ? 1 : 0));
      if (x1 > x0 && y1 > y0) q.opaque = Inner(at.x + x0 * kx, at.y + y0 * ky, (x1 - x0) * kx, (y1 - y0) * ky);
    }
    Queue(std::move(q));
    return;
  }
  SDL_FRect d{at.x, at.y, at.w, at.h};
  if (rotationDeg == 0.f)
    SDL_RenderCopyF(state_->renderer, st, &s, &d);
  else
    SDL_RenderCopyExF(state_->renderer, st, &s, &d, rotationDeg, nullptr, SDL_FLIP_NONE);
}

size_t SdlRenderer::PreparedHash::operator()(const PreparedKey& k) const {
  size_t h = std::hash<uint64_t>()(k.texture);
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, int(k.tint)})
    h ^= size_t(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

SDL_Texture* SdlRenderer::PreparedFor(const SdlTexture& tex, const PreparedKey& key, PixelRect* opaque) {
  if (auto it = preparedIndex_.find(key); it != preparedIndex_.end()) {
    prepared_.splice(prepared_.begin(), prepared_, it->second);
    *opaque = it->second->opaque;
    return it->second->texture;
  }
  if (!tex.readable()) return nullptr;
  // A renderer's first frame (a screenshot) prepares everything; later ones only so much each.
  size_t area = size_t(key.w) * key.h;
  if (frames_ > 1 && preparedThisFrame_ + area > kPrepareBudget) return nullptr;
  preparedThisFrame_ += area;
  void* texels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex.sdl(), nullptr, &texels, &pitch) != 0) return nullptr;
  std::vector<uint32_t> source = PremultipliedArgb(texels, pitch, key.sx, key.sy, key.sw, key.sh);
  SDL_UnlockTexture(tex.sdl());
  std::vector<uint32_t> pixels(size_t(key.w) * key.h);
  Color tint{uint8_t(key.tint >> 24), uint8_t(key.tint >> 16), uint8_t(key.tint >> 8), uint8_t(key.tint)};
  ScaleAndTint(source.data(), key.sw, 0, 0, key.sw, key.sh, key.w, key.h, tint, pixels.data());
  SDL_Texture* t =
      SDL_CreateTexture(state_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, key.w, key.h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels.data(), key.w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  size_t bytes = pixels.size() * 4;
  *opaque = OpaqueInterior(pixels.data(), key.w, key.h);
  prepared_.push_front({key, t, bytes, *opaque});
  preparedIndex_[key] = prepared_.begin();
  preparedBytes_ += bytes;
  while (prepared_.size() > 1 && (prepared_.size() > kMaxPrepared || preparedBytes_ > kMaxPreparedBytes)) {
    auto& last = prepared_.back();
    preparedBytes_ -= last.bytes;
    // SDL itself flushes its queued draws that still use it; this frame's own queue may too.
    if (queue_.empty())
      SDL_DestroyTexture(last.texture);
    else
      retired_.push_back(last.texture);
    preparedIndex_.erase(last.key);
    prepared_.pop_back();
  }
  return t;
}

void SdlRenderer::ClearPrepared() {
  for (auto& p : prepared_) SDL_DestroyTexture(p.texture);
  prepared_.clear();
  preparedIndex_.clear();
  preparedBytes_ = 0;
}

void SdlRenderer::ApplyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(state_->renderer, nullptr);
    return;
  }
  SDL_Rect r = ToPixelRect(clips_.back());
  if (r.w <= 0 || r.h <= 0) return;  // draws are skipped while the clip is empty
  SDL_RenderSetClipRect(state_->renderer, &r);
}

void SdlRenderer::PushClip(const Rect& clip) {
  ++stats_.clipped;
  Rect c = clip;
  if (c.w < 0) c.w = 0;
  if (c.h < 0) c.h = 0;
  if (!clips_.empty()) c = clips_.back().Intersect(c);
  clips_.push_back(c);
  ApplyClip();
}

void SdlRenderer::PopClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  ApplyClip();
}

TexturePtr SdlRenderer::CreateTexture(const PixelBuffer& pixels) {
  if (pixels.empty()) return nullptr;
  const int w = pixels.width, h = pixels.height;
  if (pixels.rgba.size() < size_t(w) * h * 4) {
    Log::Error("cannot create a texture: its pixel buffer is shorter than " + std::to_string(w) + "x" +
               std::to_string(h));
    return nullptr;
  }
  // Software blits ARGB fastest. Its textures are streaming ones, which in software are plain
  // surfaces that can be locked and read: stretched and tinted draws are prepared from them.
  // The fully opaque part is found once, for the frame's culling.
  std::vector<uint32_t> argb;
  PixelRect opaque;
  const void* upload = pixels.rgba.data();
  Uint32 format = SDL_PIXELFORMAT_RGBA32;
  if (software_) {
    argb.resize(size_t(w) * h);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), w * 4, SDL_PIXELFORMAT_ARGB8888,
                      argb.data(), w * 4);
    upload = argb.data();
    format = SDL_PIXELFORMAT_ARGB8888;
    opaque = OpaqueInterior(argb.data(), w, h);
  } else if (cull_) {
    // RGBA bytes read as words hold their alpha in the top byte, as ARGB words do.
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the alpha is read as the top byte of a word");
    opaque = OpaqueInterior(reinterpret_cast<const uint32_t*>(pixels.rgba.data()), w, h);
  }
  SDL_Texture* t = SDL_CreateTexture(
      state_->renderer, format, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t || SDL_UpdateTexture(t, nullptr, upload, w * 4) != 0) {
    Log::Error("cannot create a texture of " + std::to_string(w) + "x" + std::to_string(h) + ": " +
               SDL_GetError());
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return std::make_shared<SdlTexture>(state_, t, Vec2i{w, h}, software_, opaque);
}

// --- software: the frame's draws kept, then carried out with what later opaque draws hide left out

void SdlRenderer::Queue(Draw d) {
  if (!clips_.empty()) {
    d.hasClip = true;
    d.clip = FromSdl(ToPixelRect(clips_.back()));
  }
  if (!d.keep && d.kind != Draw::Kind::fill && d.kind != Draw::Kind::fillScaled) {
    // A texture no shared pointer holds could be gone by the end of the frame: drawn at once.
    Flush();
    Carry(d, d.hasClip ? &d.clip : nullptr);
    ApplyClip();
    return;
  }
  queue_.push_back(std::move(d));
}

void SdlRenderer::Carry(const Draw& d, const PixelRect* clip) {
  SDL_Renderer* r = state_->renderer;
  if (clip) {
    SDL_Rect c = ToSdl(*clip);
    SDL_RenderSetClipRect(r, &c);
  } else {
    SDL_RenderSetClipRect(r, nullptr);
  }
  switch (d.kind) {
    case Draw::Kind::fill: {
      SDL_SetRenderDrawBlendMode(r, d.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r, d.r, d.g, d.b, d.a);
      SDL_Rect rect = ToSdl(d.dst);
      SDL_RenderFillRect(r, &rect);
      break;
    }
    case Draw::Kind::fillScaled: {
      SDL_SetRenderDrawBlendMode(r, d.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r, d.r, d.g, d.b, d.a);
      SDL_FRect rect{d.fx, d.fy, d.fw, d.fh};
      SDL_RenderFillRectF(r, &rect);
      break;
    }
    case Draw::Kind::copy: {
      SDL_SetTextureColorMod(d.texture, d.r, d.g, d.b);
      SDL_SetTextureAlphaMod(d.texture, d.a);
      SDL_Rect from = ToSdl(d.src), to = ToSdl(d.dst);
      SDL_RenderCopy(r, d.texture, &from, &to);
      break;
    }
    case Draw::Kind::copyScaled: {
      SDL_SetTextureColorMod(d.texture, d.r, d.g, d.b);
      SDL_SetTextureAlphaMod(d.texture, d.a);
      if (!software_) SDL_SetTextureBlendMode(d.texture, d.replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_Rect from = ToSdl(d.src);
      SDL_FRect to{d.fx, d.fy, d.fw, d.fh};
      if (d.rotation == 0.f)
        SDL_RenderCopyF(r, d.texture, &from, &to);
      else
        SDL_RenderCopyExF(r, d.texture, &from, &to, d.rotation, nullptr, SDL_FLIP_NONE);
      break;
    }
  }
}

PixelRect SdlRenderer::OutputReach(const Draw& d) const {
  // Every output pixel the driver may touch for the draw: its box out to whole pixels and one
  // more around for filtering, within the scissor its clip becomes.
  const float s = pixelScale_;
  const Rect e = d.kind == Draw::Kind::fillScaled || d.kind == Draw::Kind::copyScaled
                     ? Extent(d.fx, d.fy, d.fw, d.fh, d.rotation)
                     : Rect{float(d.dst.x), float(d.dst.y), float(d.dst.w), float(d.dst.h)};
  const int x0 = int(std::floor(e.x * s)) - 1, y0 = int(std::floor(e.y * s)) - 1;
  const int x1 = int(std::ceil(e.right() * s)) + 1, y1 = int(std::ceil(e.bottom() * s)) + 1;
  const PixelRect reach{x0, y0, x1 - x0, y1 - y0};
  return d.hasClip ? reach.Intersect(ScissorOf(d.clip, s)) : reach;
}

void SdlRenderer::Flush() {
  groupValid_ = false;  // a group open now has lost the start of its draws
  KeepPartsShowing();
  if (queue_.empty()) {
    if (clearPending_) Clear();
    return;
  }
  // In a window: the logical screen, which the window shows scaled.
  const PixelRect screen{0, 0, surface_ ? surface_->w : logical_.x, surface_ ? surface_->h : logical_.y};
  const int tilesX = (screen.w + kTile - 1) / kTile, tilesY = (screen.h + kTile - 1) / kTile;
  // Walked from the last draw back: a draw whose every tile is already covered by later opaque
  // draws is left out; one drawn exactly under any clip (fills, 1:1 copies) is carried out only
  // in the bands of tile rows still uncovered, each clipped to its uncovered columns; an opaque
  // one then covers the tiles wholly inside its opaque part.
  constexpr size_t kMostBands = 8;
  // A window draws at its letterbox's scale: a tile's edges land on whole output pixels when a
  // tile is a whole number of them (540x960, 1080x1920, ...), and then its draws can be cut.
  const float tilePixels = float(kTile) * pixelScale_;
  const bool cutsScaled = window_ && !software_ && std::abs(tilePixels - std::round(tilePixels)) < 1e-3f &&
                          tilePixels >= 1.f;
  std::vector<uint8_t> skip(queue_.size(), 0);
  std::vector<std::pair<uint32_t, uint32_t>> parts(queue_.size(), {0, 0});  // first band, bands
  bands_.clear();
  if (cull_) {
    covered_.assign(size_t(tilesX) * size_t(tilesY), 0);
    for (size_t i = queue_.size(); i-- > 0;) {
      const Draw& d = queue_[i];
      PixelRect area = screen;
      const bool scaled = d.kind == Draw::Kind::copyScaled || d.kind == Draw::Kind::fillScaled;
      // A window's upright draw is cut by the clip exactly where the tiles' edges fall on whole
      // output pixels; SDL's own scaled blit in software, and turned draws, are never cut.
      const bool whole = scaled && !(cutsScaled && d.rotation == 0.f);
      if (!scaled) {
        area = d.dst.Intersect(screen);
      } else if (d.rotation == 0.f) {
        int x0 = int(std::floor(d.fx)) - 1, y0 = int(std::floor(d.fy)) - 1;
        int x1 = int(std::ceil(d.fx + d.fw)) + 1, y1 = int(std::ceil(d.fy + d.fh)) + 1;
        if (!whole) {  // out to the tiles' edges, so every cut falls on whole output pixels
          x0 = x0 / kTile * kTile, y0 = y0 / kTile * kTile;
          x1 = (x1 + kTile - 1) / kTile * kTile, y1 = (y1 + kTile - 1) / kTile * kTile;
        }
        area = PixelRect{x0, y0, x1 - x0, y1 - y0}.Intersect(screen);
      }
      if (d.hasClip) area = area.Intersect(d.clip);
      if (area.empty()) {
        skip[i] = 1;
        ++culling_;
        stats_.pixels -= d.pixels;
        continue;
      }
      const int tx0 = area.x / kTile, tx1 = (area.x + area.w - 1) / kTile;
      const int ty0 = area.y / kTile, ty1 = (area.y + area.h - 1) / kTile;
      const size_t first = bands_.size();
      bool open = false;
      for (int ty = ty0; ty <= ty1; ++ty) {
        const uint8_t* row = covered_.data() + size_t(ty) * tilesX;
        const auto* gap = static_cast<const uint8_t*>(std::memchr(row + tx0, 0, size_t(tx1 - tx0 + 1)));
        if (!gap) {
          open = false;
          continue;
        }
        int ux0 = int(gap - row), ux1 = tx1;
        while (row[ux1]) --ux1;
        if (open) {
          PixelRect& band = bands_.back();  // in tiles while being built
          const int x1 = std::max(band.x + band.w, ux1 + 1);
          band.x = std::min(band.x, ux0);
          band.w = x1 - band.x;
          ++band.h;
        } else {
          bands_.push_back({ux0, ty, ux1 + 1 - ux0, 1});
          open = true;
        }
      }
      if (d.whole) {
        bands_.resize(first);  // its pixels are read back as they are drawn: drawn whole
      } else if (bands_.size() == first) {
        skip[i] = 1;
        ++culling_;
        stats_.pixels -= d.pixels;
        bands_.resize(first);
        continue;
      }
      if (whole || d.whole) {
        bands_.resize(first);  // drawn whole: a scaled blit is not cut exactly by a clip
      } else {
        if (bands_.size() - first > kMostBands) {
          PixelRect all = bands_[first];
          for (size_t k = first + 1; k < bands_.size(); ++k) {
            const int x0 = std::min(all.x, bands_[k].x),
                      x1 = std::max(all.x + all.w, bands_[k].x + bands_[k].w);
            all = {x0, all.y, x1 - x0, bands_[k].y + bands_[k].h - all.y};
          }
          bands_.resize(first);
          bands_.push_back(all);
        }
        for (size_t k = first; k < bands_.size(); ++k) {
          const PixelRect t = bands_[k];
          bands_[k] = area.Intersect({t.x * kTile, t.y * kTile, t.w * kTile, t.h * kTile});
        }
        bool exact = !(bands_.size() - first == 1 && bands_[first].w == area.w && bands_[first].h == area.h);
        if (exact && window_ && !software_ && d.hasClip) {
          // Cut exactly where the draw's own clip cuts it in output pixels, not half a pixel off:
          // a band's edges on the clip's are the driver's clip edges, the others lie on tiles
          // (whole output pixels).
          const PixelRect scissor = ScissorOf(d.clip, pixelScale_);
          const PixelRect& c = d.clip;
          auto at = [&](int v) { return int(std::lround(float(v) * pixelScale_)); };
          for (size_t k = first; k < bands_.size() && exact; ++k) {
            const PixelRect& b = bands_[k];
            const int x0 = b.x == c.x ? scissor.x : at(b.x), y0 = b.y == c.y ? scissor.y : at(b.y);
            const int x1 = b.x + b.w == c.x + c.w ? scissor.x + scissor.w : at(b.x + b.w);
            const int y1 = b.y + b.h == c.y + c.h ? scissor.y + scissor.h : at(b.y + b.h);
            const PixelRect out = PixelRect{x0, y0, x1 - x0, y1 - y0}.Intersect(scissor);
            exact = !out.empty() && ClipFor(out, pixelScale_, &bands_[k]);
          }
          if (!exact) bands_.resize(first);  // it cannot be cut exactly: drawn whole
        } else if (!exact) {
          bands_.resize(first);  // all of it shows
        }
        if (exact) {
          parts[i] = {uint32_t(first), uint32_t(bands_.size() - first)};
          ++trimming_;
          double shown = 0;
          for (size_t k = first; k < bands_.size(); ++k) shown += double(bands_[k].w) * bands_[k].h;
          shown *= double(pixelScale_) * double(pixelScale_);
          stats_.pixels -= std::max(0.0, d.pixels - shown);
        }
      }
      if (!d.opaque.empty()) {
        PixelRect o = d.opaque.Intersect(area);
        // In a window only what the driver's clip lets through, in whole logical pixels.
        if (window_ && !software_ && d.hasClip) o = o.Intersect(LogicalInside(ScissorOf(d.clip, pixelScale_), pixelScale_));
        // Tiles wholly inside (the last row and column of tiles end at the screen's edge).
        const int ox0 = (o.x + kTile - 1) / kTile;
        const int ox1 = o.x + o.w >= screen.w ? tilesX : (o.x + o.w) / kTile;
        const int oy0 = (o.y + kTile - 1) / kTile;
        const int oy1 = o.y + o.h >= screen.h ? tilesY : (o.y + o.h) / kTile;
        // (A part thinner than a tile covers none.)
        if (!o.empty() && ox1 > ox0)
          for (int ty = oy0; ty < oy1; ++ty)
            std::fill(covered_.begin() + ptrdiff_t(ty) * tilesX + ox0,
                      covered_.begin() + ptrdiff_t(ty) * tilesX + ox1, uint8_t(1));
      }
    }
  }
  if (clearPending_) {
    const bool covered = cull_ && fillsOutput_ && std::find(covered_.begin(), covered_.end(), uint8_t(0)) == covered_.end();
    if (covered)
      clearPending_ = false, clearLeftOut_ = true;
    else
      Clear();
  }
  // A group's picture is read back right after its last draw, before anything over it. Each read
  // waits for the driver to finish every draw before it, so one that nothing later in the frame
  // touches is read once the frame's draws are all carried out instead: the same pixels, and the
  // reads of a frame then wait once, for the drawing the window's present would wait for anyway.
  std::vector<uint64_t> afterwards;
  for (size_t i = 0; i < queue_.size(); ++i) {
    const Draw& d = queue_[i];
    if (!skip[i] && parts[i].second == 0) Carry(d, d.hasClip ? &d.clip : nullptr);
    if (!skip[i])
      for (uint32_t k = 0; k < parts[i].second; ++k) Carry(d, &bands_[parts[i].first + k]);
    if (!d.capture) continue;
    auto it = composites_.find(d.capture);
    if (it == composites_.end()) continue;
    bool touchedLater = false;
    for (size_t j = i + 1; j < queue_.size() && !touchedLater; ++j)
      touchedLater = !skip[j] && !OutputReach(queue_[j]).Intersect(it->second.at).empty();
    Composite& c = it->second;
    c.part = c.at;
    // Covered in part by later draws that make those pixels their own, with the part that shows
    // one rectangle nothing later touches: that part is read back once the frame is drawn.
    const PixelRect showing = touchedLater ? ShowingPart(i + 1, c.at) : c.at;
    if (!showing.empty()) {
      c.part = showing;
      afterwards.push_back(d.capture);
    } else {
      // Read back now, a wait of its own: a quarter of a screen of such pixels a frame, or one
      // group; past that its picture is taken in a later frame.
      const size_t area = size_t(it->second.at.w) * size_t(it->second.at.h);
      const size_t quarter = size_t(std::lround(float(logical_.x) * pixelScale_)) *
                             size_t(std::lround(float(logical_.y) * pixelScale_)) / 4;
      if (readMidFrame_ == 0 || readMidFrame_ + area <= quarter) {
        readMidFrame_ += area;
        Capture(d.capture);
      }
    }
  }
  for (uint64_t key : afterwards) {
    const int before = building_;
    Capture(key);
    buildingLate_ += building_ - before;
  }
  // The textures' modulation as the frame's draws left it, whichever of them were carried out.
  for (const Draw& d : queue_)
    if (d.kind == Draw::Kind::copyScaled) {
      SDL_SetTextureColorMod(d.texture, d.r, d.g, d.b);
      SDL_SetTextureAlphaMod(d.texture, d.a);
    }
  queue_.clear();
  ApplyClip();
  if (!retired_.empty()) {
    SDL_RenderFlush(state_->renderer);
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    retired_.clear();
  }
}

// --- a window's groups of draws composed into pictures of their own


void SdlRenderer::BeginGroup(uint64_t key) {
  if (groupDepth_++ > 0) return;  // part of the group already open
  groupKey_ = key;
  groupStart_ = queue_.size();
  groupValid_ = compose_ && cull_ && window_ && !software_ && inFrame_;
}

void SdlRenderer::EndGroup() {
  if (groupDepth_ == 0 || --groupDepth_ > 0) return;
  if (groupValid_ && groupStart_ < queue_.size()) TryCompose(groupStart_);
  groupValid_ = false;
}

bool SdlRenderer::drewComposed(uint64_t key) const {
  auto it = composites_.find(key);
  return it != composites_.end() && it->second.shown == frames_ && !inFrame_;
}

size_t SdlRenderer::compositeBudget() const { return ShareForOutput(size_t(48) << 20, pixelScale_); }

PixelRect SdlRenderer::Touched(const Draw& d, bool most) const {
  const float s = pixelScale_;
  // Output pixels: a clip as the driver's scissor takes it, and the pixels a draw can touch.
  auto scissor = [&](const PixelRect& c) { return ScissorOf(c, s); };
  // The pixels whose centres an upright rectangle covers, by the window's rule for centres on an
  // edge: a left edge takes them, a right one not, and (y down) a bottom edge takes them, a top
  // one not. An edge a hair off a centre may land on it once the driver has rounded it to its
  // grid: the most such a draw may cover takes that pixel, the least leaves it.
  auto covers = [](float x0, float y0, float x1, float y1, bool most) {
    auto nearCentre = [](float v) {
      const float d = v - (std::floor(v) + 0.5f);
      return d != 0.f && std::abs(d) < 1.f / 64;
    };
    int px0 = int(std::ceil(x0 - 0.5f)), px1 = int(std::ceil(x1 - 0.5f));
    int py0 = int(std::floor(y0 - 0.5f)) + 1, py1 = int(std::floor(y1 - 0.5f)) + 1;
    if (nearCentre(x0)) px0 = int(std::floor(x0)) + (most ? 0 : 1);
    if (nearCentre(x1)) px1 = int(std::floor(x1)) + (most ? 1 : 0);
    if (nearCentre(y0)) py0 = int(std::floor(y0)) + (most ? 0 : 1);
    if (nearCentre(y1)) py1 = int(std::floor(y1)) + (most ? 1 : 0);
    return PixelRect{px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
  };
  if (d.kind != Draw::Kind::fillScaled && d.kind != Draw::Kind::copyScaled) {
    if (!most) return {};
    return OutputReach(d);
  }
  PixelRect t;
  if (d.rotation == 0.f) {
    t = covers(d.fx * s, d.fy * s, (d.fx + d.fw) * s, (d.fy + d.fh) * s, most);
  } else {
    if (!most) return {};
    const Rect e = Extent(d.fx, d.fy, d.fw, d.fh, d.rotation);
    const int x0 = int(std::floor(e.x * s)), y0 = int(std::floor(e.y * s));
    const int x1 = int(std::ceil(e.right() * s)), y1 = int(std::ceil(e.bottom() * s));
    t = {x0, y0, x1 - x0, y1 - y0};
  }
  return d.hasClip ? t.Intersect(scissor(d.clip)) : t;
}

// The part of a group's rectangle that shows once the frame is drawn, when the draws after
// `after` leave one rectangle of it untouched and make every other pixel of it their own (an
// opaque draw without blending, or a picture, over it: a banner lying over this one's lower part).
// Those pixels are then the group's own at the end of the frame, and the others are the later
// draws' whatever lay beneath. Empty when no such part is sure; all of it when nothing touches it.
PixelRect SdlRenderer::ShowingPart(size_t after, const PixelRect& at) const {
  auto within = [](const PixelRect& a, const PixelRect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
  };
  auto owns = [](const Draw& d) {  // draws whose pixels do not depend on what lies beneath
    return d.rotation == 0.f && ((d.kind == Draw::Kind::fillScaled && d.a == 255) ||
                                 (d.kind == Draw::Kind::copyScaled && d.replace));
  };
  std::vector<PixelRect> made;  // pixels of `at` made whole by later draws
  for (size_t j = after; j < queue_.size(); ++j)
    if (owns(queue_[j])) {
      const PixelRect m = Touched(queue_[j], false).Intersect(at);
      if (!m.empty()) made.push_back(m);
    }
  std::vector<PixelRect> touching;
  for (size_t j = after; j < queue_.size(); ++j) {
    const PixelRect t = Touched(queue_[j], true).Intersect(at);
    if (t.empty()) continue;
    bool mine = false;
    for (const PixelRect& m : made) mine = mine || within(t, m);
    if (!mine) return {};  // a pixel shows both the group and a later draw
    touching.push_back(t);
  }
  // Each touched rectangle takes a whole side off the part; one that does not yet may once the
  // others have (a strip across the middle, above one across the bottom), in any order.
  PixelRect part = at;
  for (bool cut = true; cut && !part.empty();) {
    cut = false;
    for (const PixelRect& t : touching) {
      const PixelRect in = t.Intersect(part);
      if (in.empty()) continue;
      const int px1 = part.x + part.w, py1 = part.y + part.h, tx1 = in.x + in.w, ty1 = in.y + in.h;
      const PixelRect was = part;
      if (in.x == part.x && tx1 == px1) {
        if (in.y == part.y) part = {part.x, ty1, part.w, py1 - ty1};
        else if (ty1 == py1) part = {part.x, part.y, part.w, in.y - part.y};
      } else if (in.y == part.y && ty1 == py1) {
        if (in.x == part.x) part = {tx1, part.y, px1 - tx1, part.h};
        else if (tx1 == px1) part = {part.x, part.y, in.x - part.x, part.h};
      }
      cut = cut || part.x != was.x || part.y != was.y || part.w != was.w || part.h != was.h;
      if (part.empty()) return {};
    }
  }
  for (const PixelRect& t : touching)
    if (!t.Intersect(part).empty()) return {};  // what is left in sight is not one rectangle
  return part;
}

// Each showing part of a picture stands for its group only while the draws after it cover the
// group as they did when it was taken; otherwise the group is drawn as its draws and taken again.
// From the last back, so a part put back is seen by the groups beneath it.
void SdlRenderer::KeepPartsShowing() {
  if (partDraws_.empty()) return;
  for (size_t i = queue_.size(); i-- > 0;) {
    const uint64_t key = queue_[i].partial;
    if (!key) continue;
    auto it = composites_.find(key);
    auto drawn = std::find_if(partDraws_.begin(), partDraws_.end(), [&](const auto& p) { return p.first == key; });
    if (drawn == partDraws_.end()) continue;
    const PixelRect p = it == composites_.end() ? PixelRect{} : ShowingPart(i + 1, it->second.at);
    const PixelRect& was = it == composites_.end() ? p : it->second.part;
    if (it != composites_.end() && !p.empty() && p.x == was.x && p.y == was.y && p.w == was.w && p.h == was.h) {
      queue_[i].partial = 0;
      continue;
    }
    // Drawn as its draws again, and taken again once still.
    stats_.pixels -= queue_[i].pixels;
    for (const Draw& d : drawn->second) stats_.pixels += d.pixels;
    --composing_;
    if (it != composites_.end()) it->second.current = false, it->second.shown = 0;
    std::vector<Draw> back = std::move(drawn->second);
    queue_.erase(queue_.begin() + ptrdiff_t(i));
    queue_.insert(queue_.begin() + ptrdiff_t(i), std::make_move_iterator(back.begin()), std::make_move_iterator(back.end()));
  }
  partDraws_.clear();
}

bool SdlRenderer::TryCompose(size_t start) {
  const size_t end = queue_.size();
  if (end - start < 2 || !fillsOutput_) return false;
  const Draw& first = queue_[start];
  const bool opaque = first.rotation == 0.f && ((first.kind == Draw::Kind::fillScaled && first.a == 255) ||
                                                (first.kind == Draw::Kind::copyScaled && first.replace));
  if (!opaque || first.fw <= 0 || first.fh <= 0) return false;
  const float s = pixelScale_;
  auto touched = [&](const Draw& d, bool most) { return Touched(d, most); };
  auto within = [](const PixelRect& a, const PixelRect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
  };
  // The rectangle the first draw makes opaque: every pixel it touches, known for sure.
  const PixelRect at = touched(first, true), least = touched(first, false);
  if (least.x != at.x || least.y != at.y || least.w != at.w || least.h != at.h) return false;
  const PixelRect output{0, 0, int(std::lround(float(logical_.x) * s)), int(std::lround(float(logical_.y) * s))};
  if (at.empty() || !within(at, output)) return false;
  // The draws after it that touch no pixel outside it; the rest of the group is drawn after.
  size_t n = 1;
  for (; start + n < end; ++n) {
    const Draw& d = queue_[start + n];
    if (d.kind != Draw::Kind::fillScaled && d.kind != Draw::Kind::copyScaled) break;
    const PixelRect t = touched(d, true);
    if (!t.empty() && !within(t, at)) break;
  }
  if (n < 2) return false;
  auto kept = [](const Draw& d) {
    Draw m = d;
    m.opaque = {};
    m.pixels = 0;
    m.whole = false;
    m.capture = 0;
    return m;
  };
  auto same = [](const Draw& a, const Draw& b) {
    return a.kind == b.kind && a.texture == b.texture && a.keep == b.keep && a.src.x == b.src.x &&
           a.src.y == b.src.y && a.src.w == b.src.w && a.src.h == b.src.h && a.fx == b.fx && a.fy == b.fy &&
           a.fw == b.fw && a.fh == b.fh && a.rotation == b.rotation && a.r == b.r && a.g == b.g && a.b == b.b &&
           a.a == b.a && a.hasClip == b.hasClip && a.replace == b.replace &&
           (!a.hasClip || (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w &&
                           a.clip.h == b.clip.h));
  };
  Composite& c = composites_[groupKey_];
  bool unchanged = c.at.x == at.x && c.at.y == at.y && c.at.w == at.w && c.at.h == at.h && c.draws.size() == n;
  for (size_t k = 0; unchanged && k < n; ++k) unchanged = same(queue_[start + k], c.draws[k]);
  c.used = frames_;
  const size_t bytes = size_t(at.w) * size_t(at.h) * 4;
  if (!unchanged) {
    // New, or changed: drawn as its draws this frame, its picture taken when it holds still for a
    // frame (a group that changes frame after frame would be taken each time for nothing).
    c.draws.clear();
    for (size_t k = 0; k < n; ++k) c.draws.push_back(kept(queue_[start + k]));
    c.current = false;
    c.changed = frames_;
    if (c.target && (c.at.w != at.w || c.at.h != at.h)) {
      compositeBytes_ -= size_t(c.at.w) * size_t(c.at.h) * 4;
      c.target.reset();
    }
    c.at = at;
    c.part = at;
    return false;
  }
  double pixels = 0;
  for (size_t k = 0; k < n; ++k) pixels += queue_[start + k].pixels;
  if (!c.current) {
    // Taken in this frame: its draws carried out whole, then its pixels read back. Kept within a
    // share of the art's budget, and a quarter of a screen of pixels read back a frame (each read
    // waits for the driver to finish what was drawn before it: a few milliseconds), at least one
    // group; past either, drawn as its draws (and taken in a later frame).
    // A group read back once the frame is drawn adds no wait of its own, so up to a screen of
    // pixels is asked for here; Flush keeps the ones read back mid-frame to the quarter.
    if (!c.target && compositeBytes_ + bytes > compositeBudget()) return false;
    if (capturedThisFrame_ > 0 &&
        capturedThisFrame_ + size_t(at.w) * size_t(at.h) > size_t(output.w) * size_t(output.h))
      return false;
    capturedThisFrame_ += size_t(at.w) * size_t(at.h);
    for (size_t k = 0; k < n; ++k) queue_[start + k].whole = true;
    queue_[start + n - 1].capture = groupKey_;
    return false;
  }
  stats_.pixels -= pixels;
  c.shown = frames_;
  // The picture, or the part of it that showed when it was taken (checked in Flush against the
  // draws after it, and the group's draws put back if they cover it otherwise now).
  const PixelRect& part = c.part;
  const bool whole = part.x == at.x && part.y == at.y && part.w == at.w && part.h == at.h;
  Draw q;
  q.kind = Draw::Kind::copyScaled;
  q.keep = c.target;
  q.texture = c.target->sdl();
  q.src = {part.x - at.x, part.y - at.y, part.w, part.h};
  q.fx = float(part.x) / s, q.fy = float(part.y) / s, q.fw = float(part.w) / s, q.fh = float(part.h) / s;
  q.replace = true;
  q.opaque = Inner(q.fx, q.fy, q.fw, q.fh);
  q.pixels = double(part.w) * double(part.h);
  if (!whole) {
    q.partial = groupKey_;
    partDraws_.emplace_back(groupKey_, std::vector<Draw>(queue_.begin() + ptrdiff_t(start),
                                                         queue_.begin() + ptrdiff_t(start + n)));
  }
  stats_.pixels += q.pixels;
  queue_.erase(queue_.begin() + ptrdiff_t(start), queue_.begin() + ptrdiff_t(start + n));
  queue_.insert(queue_.begin() + ptrdiff_t(start), std::move(q));
  ++composing_;
  return true;
}

void SdlRenderer::Capture(uint64_t key) {
  auto it = composites_.find(key);
  if (it == composites_.end()) return;
  Composite& c = it->second;
  SDL_Renderer* r = state_->renderer;
  if (!c.target) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.at.w, c.at.h);
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    c.target = std::make_shared<SdlTexture>(state_, t, Vec2i{c.at.w, c.at.h}, false, PixelRect{0, 0, c.at.w, c.at.h});
    compositeBytes_ += size_t(c.at.w) * size_t(c.at.h) * 4;
  }
  std::vector<uint32_t> pixels(size_t(c.at.w) * size_t(c.at.h));
  SDL_RenderSetScale(r, 1, 1);
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  const SDL_Rect from = ToSdl(c.part);
  const SDL_Rect into{c.part.x - c.at.x, c.part.y - c.at.y, c.part.w, c.part.h};
  c.current = SDL_RenderReadPixels(r, &from, SDL_PIXELFORMAT_ARGB8888, pixels.data(), c.part.w * 4) == 0 &&
              SDL_UpdateTexture(c.target->sdl(), &into, pixels.data(), c.part.w * 4) == 0;
  if (c.current) {
    ++building_;
  } else {
    // A driver that cannot read its window back: banners are drawn as their draws from now on.
    Log::Error(std::string("cannot read a banner's pixels back from the window, drawing banners as they are: ") +
               SDL_GetError());
    compose_ = false;
  }
  ApplyViewport();
}

void SdlRenderer::DropComposites(bool all) {
  for (auto it = composites_.begin(); it != composites_.end();) {
    // A group not drawn in the last four frames is gone (its banner closed) or hidden (kept over
    // a frame or two under something else, its picture is still there when it shows again).
    if (all || it->second.used + kCompositeFrames <= frames_) {
      if (it->second.target) compositeBytes_ -= size_t(it->second.at.w) * size_t(it->second.at.h) * 4;
      it = composites_.erase(it);
    } else {
      ++it;
    }
  }
}

bool SdlRenderer::ReadPixels(PixelBuffer& out) {
  if (window_ && inFrame_) {
    // The frame being drawn, its draws so far carried out (tests compare culled frames with it).
    Flush();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(state_->renderer, &w, &h);
    Letterbox box = Letterbox::Fit({w, h}, logical_);
    out.width = int(std::lround(logical_.x * box.scale));
    out.height = int(std::lround(logical_.y * box.scale));
    out.rgba.resize(size_t(out.width) * out.height * 4);
    SDL_RenderSetScale(state_->renderer, 1, 1);
    SDL_Rect all{int(std::lround(box.viewport.x * box.scale)), int(std::lround(box.viewport.y * box.scale)),
                 out.width, out.height};
    SDL_RenderSetViewport(state_->renderer, nullptr);
    const bool ok = SDL_RenderReadPixels(state_->renderer, &all, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                                         out.width * 4) == 0;
    ApplyViewport();
    ApplyClip();
    return ok;
  }
  // A window's back buffer is gone after Present; screenshots come from an offscreen renderer.
  if (!surface_ || !framed_ || inFrame_) return false;
  SDL_RenderFlush(state_->renderer);
  out.width = surface_->w;
  out.height = surface_->h;
  out.rgba.resize(size_t(out.width) * out.height * 4);
  SDL_LockSurface(surface_);
  SDL_ConvertPixels(out.width, out.height, surface_->format->format, surface_->pixels, surface_->pitch,
                    SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4);
  SDL_UnlockSurface(surface_);
  return true;
}

std::unique_ptr<Renderer> CreateOffscreenRenderer(Vec2i size) {
  if (auto r = SdlRenderer::Offscreen(size)) return r;
  // Still draw nothing sensibly rather than leave the caller without a renderer.
  return std::make_unique<NullRenderer>(size);
}

}  // namespace engine
