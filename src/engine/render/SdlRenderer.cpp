#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/platform/Window.h"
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
}  // namespace

class SdlTexture : public Texture {
 public:
  SdlTexture(std::shared_ptr<SdlRenderer::State> owner, SDL_Texture* texture, Vec2i size, bool readable)
      : owner_(std::move(owner)),
        texture_(texture),
        size_(size),
        serial_(g_nextTextureSerial++),
        readable_(readable) {}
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

 private:
  std::shared_ptr<SdlRenderer::State> owner_;
  SDL_Texture* texture_;
  Vec2i size_;
  uint64_t serial_;  // never reused, unlike an address
  bool readable_;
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
}

void SdlRenderer::BeginFrame(Color clear) {
  stats_ = {};
  clips_.clear();
  inFrame_ = true;
  ++frames_;
  preparedThisFrame_ = 0;
  SDL_Renderer* r = state_->renderer;
  SDL_RenderSetClipRect(r, nullptr);
  ApplyViewport();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(r);
}

void SdlRenderer::EndFrame() {
  if (clips_.size()) {
    clips_.clear();
    SDL_RenderSetClipRect(state_->renderer, nullptr);
  }
  if (window_)
    SDL_RenderPresent(state_->renderer);
  else
    SDL_RenderFlush(state_->renderer);
  inFrame_ = false;
  framed_ = true;
}

void SdlRenderer::CountPixels(const Rect& dst) {
  Rect r = clips_.empty() ? dst : dst.Intersect(clips_.back());
  stats_.pixels += double(r.w) * double(r.h) * double(pixelScale_) * double(pixelScale_);
}

void SdlRenderer::FillRect(const Rect& dst, Color color) {
  ++stats_.fills;
  if (color.a == 0 || dst.w <= 0 || dst.h <= 0) return;
  if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
  CountPixels(dst);
  SDL_Renderer* r = state_->renderer;
  SDL_SetRenderDrawBlendMode(r, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
  if (software_) {
    SDL_Rect rect = ToPixelRect(dst);
    SDL_RenderFillRect(r, &rect);
  } else {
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
  CountPixels(dst);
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
    if (d.w == s.w && d.h == s.h && tint == Color::White()) {
      SDL_RenderCopy(state_->renderer, t->sdl(), &s, &d);
      return;
    }
    PreparedKey key{t->serial(), s.x, s.y, s.w, s.h, d.w, d.h, Pack(tint)};
    if (SDL_Texture* p = PreparedFor(*t, key)) {
      SDL_RenderCopy(state_->renderer, p, nullptr, &d);
      return;
    }
    // Over this frame's budget (everything changing size at once): SDL's own, plainer blit.
  }
  SDL_Texture* st = t->sdl();
  SDL_SetTextureColorMod(st, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(st, tint.a);
  SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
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

SDL_Texture* SdlRenderer::PreparedFor(const SdlTexture& tex, const PreparedKey& key) {
  if (auto it = preparedIndex_.find(key); it != preparedIndex_.end()) {
    prepared_.splice(prepared_.begin(), prepared_, it->second);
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
  prepared_.push_front({key, t, bytes});
  preparedIndex_[key] = prepared_.begin();
  preparedBytes_ += bytes;
  while (prepared_.size() > 1 && (prepared_.size() > kMaxPrepared || preparedBytes_ > kMaxPreparedBytes)) {
    auto& last = prepared_.back();
    preparedBytes_ -= last.bytes;
    // SDL itself flushes queued draws that still use it.
    SDL_DestroyTexture(last.texture);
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
  std::vector<uint32_t> argb;
  const void* upload = pixels.rgba.data();
  Uint32 format = SDL_PIXELFORMAT_RGBA32;
  if (software_) {
    argb.resize(size_t(w) * h);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), w * 4, SDL_PIXELFORMAT_ARGB8888,
                      argb.data(), w * 4);
    upload = argb.data();
    format = SDL_PIXELFORMAT_ARGB8888;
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
  return std::make_shared<SdlTexture>(state_, t, Vec2i{w, h}, software_);
}

bool SdlRenderer::ReadPixels(PixelBuffer& out) {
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
