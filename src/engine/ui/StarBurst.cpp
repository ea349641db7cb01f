/*
 * Draws twinkling stars whose place, size and fade are worked out afresh each frame from the
 * clock, the seed and the star's index. Draw asks StarAt for each star, skips those that are unlit
 * or clipped away, and draws the rest from one shared texture, or as plain rectangles without one.
 * The sprite is loaded on first use.
 */
#include "engine/ui/StarBurst.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/ui/UiFields.h"

namespace engine {
namespace {

// 24 bits fit a float exactly, so the result stays below 1.
float Unit(uint32_t h) { return float(h & 0xFFFFFF) / float(0x1000000); }

}  // namespace

StarBurst::Star StarBurst::StarAt(int index, double t, Vec2 size) const {
  // A zero count or period would divide by zero below.
  int n = count > 0 ? count : 1;
  double p = period > 0.05f ? double(period) : 0.05;
  // Stars are spread evenly over the period, so some are always lit.
  double cycles = t / p + double(index) / double(n);
  // The whole part numbers the twinkle and feeds the hash, so a star changes place only when
  // unlit. With period 1.6 and 6 stars, at t = 4 star 0 is at 2.5 (brightest) and star 3 at 3.0
  // (just starting).
  double cycle = std::floor(cycles);
  float phase = float(cycles - cycle);
  uint32_t h =
      HashMix(uint32_t(seed) * 0x9E3779B9U ^ HashMix(uint32_t(index) + 0x51ED27U) ^ uint32_t(int64_t(cycle)));
  // Centres stay within 0.1..0.9 of each side.
  float fx = 0.1f + 0.8f * Unit(h);
  float fy = 0.1f + 0.8f * Unit(HashMix(h));
  float scale = 0.55f + 0.45f * Unit(HashMix(h ^ 0xA5A5A5A5U));
  float rise = std::max(0.0f, std::sin(phase * std::numbers::pi_v<float>));
  // Sizes and fades come in a few steps: a software renderer keeps each step's scaled, tinted
  // star and then only copies it.
  constexpr float kSizeSteps = 6, kFadeSteps = 8;
  Star s;
  s.centre = {fx * size.x, fy * size.y};
  // Rounding up never gives zero or exceeds starSize: scale 0.8 and rise 0.5 give 3.12, so 4/6 of
  // the size.
  s.size = starSize * std::ceil(scale * (0.3f + 0.7f * rise) * kSizeSteps) / kSizeSteps;
  s.alpha = std::round(rise * kFadeSteps) / kFadeSteps;
  return s;
}

void StarBurst::SetSpritePath(std::string path) {
  spritePath_ = std::move(path);
  sprite_ = nullptr;
  // Allows one attempt for the new path.
  pathTried_ = false;
}

const SpritePtr& StarBurst::sprite() {
  // One attempt per path keeps a missing sprite from warning every frame; waiting for a loader
  // does not use it up.
  if (!sprite_ && !spritePath_.empty() && !pathTried_ && SpriteLoader) {
    pathTried_ = true;
    sprite_ = LoadUiSprite(spritePath_);
  }
  return sprite_;
}

void StarBurst::Draw(RenderContext& ctx) {
  Color tint = DrawColor(ctx);
  if (tint.a == 0 || count <= 0) return;
  const SpritePtr& spr = sprite();
  // One raster of the largest star serves every size: stars are only ever scaled down.
  TexturePtr tex;
  if (spr) {
    int px = int(std::lround(starSize * ctx.rootScale));
    tex = spr->TextureFor(ctx.renderer, {px, px});
  }
  double t = Time::timeDouble();
  for (int i = 0; i < count; ++i) {
    Star s = StarAt(i, t, ctx.size);
    // The lowest lit alpha is 1/8, so this drops only stars faded to zero.
    if (s.alpha <= 0.02f || s.size <= 0.5f) continue;
    float rotation = 0;
    Rect dst = ctx.ToScreen({s.centre.x - s.size / 2, s.centre.y - s.size / 2, s.size, s.size}, &rotation);
    if (dst.Intersect(ctx.clip).w <= 0 || dst.Intersect(ctx.clip).h <= 0) continue;
    // Adding 0.5 rounds to nearest, as the cast truncates: 255 at 0.5 gives 128.
    Color c = tint.WithAlpha(uint8_t(std::clamp(float(tint.a) * s.alpha + 0.5f, 0.f, 255.f)));
    if (!tex) {
      ctx.renderer.FillRect(dst, c);
      continue;
    }
    Vec2i ts = tex->size();
    ctx.renderer.DrawTexture(*tex, {0, 0, float(ts.x), float(ts.y)}, dst, c, rotation);
  }
}

void StarBurst::ReadFields(const nlohmann::json& j) {
  Graphic::ReadFields(j);
  std::string path;
  if (fields::Read(j, "sprite", path)) SetSpritePath(path);
  fields::Read(j, "count", count);
  fields::Read(j, "period", period);
  fields::Read(j, "starSize", starSize);
  fields::Read(j, "seed", seed);
}

}  // namespace engine
