/*
 * Draws a picture turning with the game clock by choosing among a fixed number of copies turned
 * beforehand. AngleAt maps the time to an angle within one symmetry, and FrameAt maps that angle
 * to a copy number. Draw looks the copy up in a cache shared by the instances and, on a miss, has
 * Turned compute its pixels and makes a texture of them. No angle is stored per image; it follows
 * from the time alone.
 */
#include "engine/ui/RotatingImage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "engine/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/ui/UiFields.h"

namespace engine {
namespace {

// Turned copies by (picture, renderer, size, step count, copy): shared by every rotating image,
// so a page of cards keeps one set. Bounded: cleared when a change of sizes fills it.
using TurnKey = std::tuple<const Sprite*, uint64_t, int, int, int, int>;
std::map<TurnKey, TexturePtr>& TurnCache() {
  static std::map<TurnKey, TexturePtr> cache;
  return cache;
}
constexpr size_t kMaxTurned = 256;

}  // namespace

float RotatingImage::AngleAt(double t) const {
  double period = symmetry > 0 && symmetry <= 360 ? double(symmetry) : 360.0;
  // fmod keeps the sign of its input, so a negative speed is shifted up by one period: at -45
  // degrees per second, t = 1 gives -45 and then 315.
  double a = std::fmod(t * double(degreesPerSecond), period);
  return float(a < 0 ? a + period : a);
}

int RotatingImage::FrameAt(double t) const {
  int n = std::max(1, steps);
  double period = symmetry > 0 && symmetry <= 360 ? double(symmetry) : 360.0;
  int f = int(std::floor(double(AngleAt(t)) / period * n));
  // AngleAt returns a float that can round up to the full period, which would give n without the
  // clamp. With the default settings, t = 2 gives 90 degrees and copy 3.
  return std::clamp(f, 0, n - 1);
}

void RotatingImage::SetSpritePath(std::string path) {
  spritePath_ = std::move(path);
  sprite_ = nullptr;
  pathTried_ = false;
}

const SpritePtr& RotatingImage::sprite() {
  if (!sprite_ && !spritePath_.empty() && !pathTried_ && SpriteLoader) {
    // Set before the load, so a path that fails is tried once and not at every draw, until
    // SetSpritePath clears the flag. While there is no SpriteLoader the attempt is not used up.
    pathTried_ = true;
    sprite_ = LoadUiSprite(spritePath_);
  }
  return sprite_;
}

PixelBuffer RotatingImage::Turned(const PixelBuffer& src, float degrees, int w, int h) {
  PixelBuffer out{w, h, std::vector<uint8_t>(size_t(std::max(0, w)) * size_t(std::max(0, h)) * 4, 0)};
  if (src.empty() || w <= 0 || h <= 0) return out;
  const float rad = degrees * std::numbers::pi_v<float> / 180.f;
  const float c = std::cos(rad), s = std::sin(rad);
  const float kx = float(src.width) / float(w), ky = float(src.height) / float(h);
  const float cx = float(w) / 2, cy = float(h) / 2;
  auto texel = [&](int x, int y, int ch) -> float {
    // Texels beyond the edge read as transparent, so the picture's border fades out instead of
    // smearing.
    if (x < 0 || y < 0 || x >= src.width || y >= src.height) return 0;
    const uint8_t* p = &src.rgba[(size_t(y) * size_t(src.width) + size_t(x)) * 4];
    return ch == 3 ? float(p[3]) : float(p[ch]) * float(p[3]) / 255.f;  // premultiplied
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Back from the output pixel's centre to the source: turn the other way, then scale.
      float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
      // Texel centres lie at half units, hence the 0.5: with no turn and both widths 4, x = 0
      // gives dx = -1.5 and ux = 0, exactly the first texel.
      float ux = (c * dx + s * dy) * kx + float(src.width) / 2 - 0.5f;
      float uy = (-s * dx + c * dy) * ky + float(src.height) / 2 - 0.5f;
      int x0 = int(std::floor(ux)), y0 = int(std::floor(uy));
      float fx = ux - float(x0), fy = uy - float(y0);
      float v[4];
      for (int ch = 0; ch < 4; ++ch) {
        float top = texel(x0, y0, ch) * (1 - fx) + texel(x0 + 1, y0, ch) * fx;
        float bottom = texel(x0, y0 + 1, ch) * (1 - fx) + texel(x0 + 1, y0 + 1, ch) * fx;
        v[ch] = top * (1 - fy) + bottom * fy;
      }
      uint8_t* o = &out.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
      float a = v[3];
      o[3] = uint8_t(std::clamp(a + 0.5f, 0.f, 255.f));
      // Divides the alpha back out: halfway between opaque red and a transparent texel, red and
      // alpha are both 127.5, so the result is full red at alpha 128 and not a darkened edge.
      for (int ch = 0; ch < 3; ++ch)
        o[ch] = a > 0 ? uint8_t(std::clamp(v[ch] * 255.f / a + 0.5f, 0.f, 255.f)) : 0;
    }
  return out;
}

void RotatingImage::Draw(RenderContext& ctx) {
  Color tint = DrawColor(ctx);
  // Comes before sprite(), so a fully transparent image does not trigger the load.
  if (tint.a == 0) return;
  const SpritePtr& spr = sprite();
  float nodeRotation = 0;
  Rect dst = ctx.ToScreen({0, 0, ctx.size.x, ctx.size.y}, &nodeRotation);
  if (dst.w <= 0 || dst.h <= 0 || dst.Intersect(ctx.clip).w <= 0 || dst.Intersect(ctx.clip).h <= 0) return;
  if (!spr) return;
  const double t = Time::timeDouble();
  const int n = std::max(1, steps);
  const int frame = FrameAt(t);
  const int w = int(std::lround(dst.w)), h = int(std::lround(dst.h));
  if (w <= 0 || h <= 0) return;
  TexturePtr tex;
  if (!ctx.renderer.drawsPixels()) {
    tex = spr->TextureFor(ctx.renderer, {w, h});  // nothing is shown: no need to turn pixels
  } else {
    auto& cache = TurnCache();
    TurnKey key{spr.get(), ctx.renderer.id(), w, h, n, frame};
    auto it = cache.find(key);
    if (it == cache.end()) {
      if (cache.size() >= kMaxTurned) cache.clear();
      // The picture's own pixels at the size drawn, so the turned copy is as sharp as the rest.
      TexturePtr upright = spr->TextureFor(ctx.renderer, {w, h});
      (void)upright;
      float period = symmetry > 0 && symmetry <= 360 ? symmetry : 360.f;
      // With a symmetry of 60 and 12 steps, copy 3 is turned by 15 degrees.
      PixelBuffer turned = Turned(spr->pixels(), period * float(frame) / float(n), w, h);
      it = cache.emplace(key, ctx.renderer.CreateTexture(turned)).first;
    }
    tex = it->second;
  }
  if (!tex) return;
  Vec2i ts = tex->size();
  // The node's own rotation is applied while drawing and is not part of the copy, so nodes at
  // different rotations can share one.
  ctx.renderer.DrawTexture(*tex, {0, 0, float(ts.x), float(ts.y)}, dst, tint, nodeRotation);
}

void RotatingImage::ReadFields(const nlohmann::json& j) {
  Graphic::ReadFields(j);
  std::string path;
  if (fields::Read(j, "sprite", path)) SetSpritePath(path);
  fields::Read(j, "degreesPerSecond", degreesPerSecond);
  fields::Read(j, "symmetry", symmetry);
  fields::Read(j, "steps", steps);
}

}  // namespace engine
