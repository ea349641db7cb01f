/*
 * Draws a sprite, or a plain box when there is none, as simple, sliced or filled. Place holds the
 * shared geometry: it resolves the sprite, fits the aspect, trims by the fill and rejects results
 * that would not show. Draw and TextureWanted both go through Place and PixelsWanted, so they ask
 * for the same texture size. A sprite is either set directly or loaded from a path on first use.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/ui/UiFields.h"

namespace engine {

const SpritePtr& Image::sprite() {
  if (!sprite_ && !spritePath_.empty() && !pathTried_ && SpriteLoader) {
    // Recorded before loading, so a failed path is not tried on every call. While SpriteLoader is
    // unset nothing is recorded, and a later call can still load.
    pathTried_ = true;
    sprite_ = LoadUiSprite(spritePath_);
  }
  return sprite_;
}

void Image::SetSprite(SpritePtr s) {
  sprite_ = std::move(s);
  // Otherwise setting a null sprite would let sprite() load the old path.
  spritePath_.clear();
}

void Image::SetSpritePath(std::string path) {
  spritePath_ = std::move(path);
  sprite_ = nullptr;
  pathTried_ = false;
}

void Image::SetNativeSize() {
  if (auto& s = sprite(); s && node()) node()->rect().sizeDelta = {float(s->size.x), float(s->size.y)};
}

// NaN needs its own case because clamp's comparisons are false for it and would let it through.
void Image::SetFillAmount(float f) { fillAmount_ = std::isnan(f) ? 0 : std::clamp(f, 0.f, 1.f); }

// Reads sprite_ without loading it, so callers resolve the path through sprite() first. A 200x100
// sprite in a 100x100 rectangle has aspect 2, giving a height of 50 and a y offset of 25.
Rect Image::AspectFit(const Rect& r) const {
  if (!preserveAspect || !sprite_ || sprite_->size.x <= 0 || sprite_->size.y <= 0 || r.w <= 0 || r.h <= 0)
    return r;
  float aspect = float(sprite_->size.x) / float(sprite_->size.y);
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
  }
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

bool Image::Place(const RenderContext& ctx, Placement& out) {
  out.tint = DrawColor(ctx);
  // A clear image leaves here, before its sprite is loaded.
  if (out.tint.a == 0) return false;
  sprite();  // resolves a prefab's path: the aspect is the sprite's
  Rect local = AspectFit({0, 0, ctx.size.x, ctx.size.y});
  // Source region as fractions of the texture, trimmed by the fill.
  out.srcFrac = {0, 0, 1, 1};
  if (type == Type::Filled) {
    float f = fillAmount_;
    if (f <= 0) return false;
    // Rectangle and source are cut by the same fraction, so the picture is revealed, not squeezed.
    // A fill of 0.25 from the right on a width of 200 draws 50 units at x 150, from the texture's
    // last quarter.
    if (fillMethod == FillMethod::Horizontal) {
      if (fillOrigin == Right) {
        local = {local.x + local.w * (1 - f), local.y, local.w * f, local.h};
        out.srcFrac = {1 - f, 0, f, 1};
      } else {
        local.w *= f;
        out.srcFrac = {0, 0, f, 1};
      }
    } else if (fillOrigin == Top) {
      local.h *= f;
      out.srcFrac = {0, 0, 1, f};
    } else {
      local = {local.x, local.y + local.h * (1 - f), local.w, local.h * f};
      out.srcFrac = {0, 1 - f, 1, f};
    }
  }
  out.rotation = 0;
  out.dst = ctx.ToScreen(local, &out.rotation);
  const Rect shown = out.dst.Intersect(ctx.clip);
  return out.dst.w > 0 && out.dst.h > 0 && shown.w > 0 && shown.h > 0;
}

Vec2i Image::PixelsWanted(const RenderContext& ctx, const Sprite& spr) const {
  // Vector art is rasterised at the output's pixels: a window smaller than the logical screen
  // neither holds nor samples more pixels than it shows.
  const float k = ctx.rootScale * ctx.renderer.pixelScale();
  // Sliced art is wanted at its natural size, since its corners are not stretched with the node;
  // other types follow the node's size.
  if (type == Type::Sliced) return {int(std::lround(spr.size.x * k)), int(std::lround(spr.size.y * k))};
  return {int(std::lround(ctx.size.x * k)), int(std::lround(ctx.size.y * k))};
}

Sprite* Image::TextureWanted(const RenderContext& ctx, Vec2i& pixelSize) {
  Placement p;
  // Place has to run first, as it is what resolves sprite_.
  if (!Place(ctx, p) || !sprite_) return nullptr;
  pixelSize = PixelsWanted(ctx, *sprite_);
  return sprite_.get();
}

void Image::Draw(RenderContext& ctx) {
  Placement p;
  if (!Place(ctx, p)) return;
  const Color tint = p.tint;
  const Rect dst = p.dst;
  const SpritePtr& spr = sprite_;
  if (!spr) {
    ctx.renderer.FillRect(dst, tint);
    return;
  }
  TexturePtr tex = spr->TextureFor(ctx.renderer, PixelsWanted(ctx, *spr));
  if (!tex) {
    // Art still on its way shows its placeholder; art that cannot be made, a plain box.
    if (!spr->pending())
      ctx.renderer.FillRect(dst, tint);
    else if (spr->placeholder.a > 0)
      ctx.renderer.FillRect(dst, spr->placeholder * tint);
    return;
  }
  // Sliced art with an empty border has no corners to keep and is stretched whole below.
  if (type == Type::Sliced && !spr->border.empty()) {
    DrawSliced(ctx, *tex, tint);
    return;
  }
  Vec2i ts = tex->size();
  const Rect& f = p.srcFrac;
  // Fractions are turned into texture pixels here because the texture's size can differ from the
  // sprite's.
  Rect src{f.x * ts.x, f.y * ts.y, f.w * ts.x, f.h * ts.y};
  ctx.renderer.DrawTexture(*tex, src, dst, tint, p.rotation);
}

// Answers false when in doubt, because a rectangle reported as solid hides what lies under it. A
// sprite counts only once its texture exists, since until then Draw may show a placeholder or
// nothing.
bool Image::OpaqueRect(const RenderContext& ctx, Rect& out) {
  if (DrawColor(ctx).a != 255) return false;
  if (type == Type::Filled && fillAmount_ < 1) return false;
  if (const SpritePtr& s = sprite()) {
    // Opaque art covers only where textures land exactly on their rectangles; sliced art is
    // drawn in pieces and may leave seams.
    if (!ctx.renderer.drawsExactRects() || !s->opaque() || !s->hasTextureFor(ctx.renderer) ||
        type == Type::Sliced)
      return false;
    out = ctx.ToScreen(AspectFit({0, 0, ctx.size.x, ctx.size.y})).Intersect(ctx.clip);
    return true;
  }
  // Drawn edges round the same way for every rectangle, so one inside this one stays inside.
  out = ctx.NodeScreenRect().Intersect(ctx.clip);
  return true;
}

void Image::DrawSliced(RenderContext& ctx, Texture& tex, Color tint) {
  const Sprite& s = *sprite_;
  Vec2i ts = tex.size();
  // Texture pixels per sprite pixel, needed because borders are given in sprite pixels.
  float kx = s.size.x > 0 ? float(ts.x) / s.size.x : 1, ky = s.size.y > 0 ? float(ts.y) / s.size.y : 1;
  float w = ctx.size.x, h = ctx.size.y;
  // A sprite pixel is one canvas unit; borders shrink together when the rectangle is too small.
  float l = s.border.left, r = s.border.right, t = s.border.top, b = s.border.bottom;
  // Borders of 30 and 30 in a width of 40 give k = 2/3, so each becomes 20 and the middle column
  // vanishes.
  if (l + r > w && l + r > 0) {
    float k = w / (l + r);
    l *= k, r *= k;
  }
  if (t + b > h && t + b > 0) {
    float k = h / (t + b);
    t *= k, b *= k;
  }
  float dx[4] = {0, l, w - r, w}, dy[4] = {0, t, h - b, h};
  // Source cuts use the unshrunk borders, so a squeezed corner still shows its whole art.
  float sx[4] = {0, s.border.left * kx, ts.x - s.border.right * kx, float(ts.x)};
  float sy[4] = {0, s.border.top * ky, ts.y - s.border.bottom * ky, float(ts.y)};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      Rect local{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      // Skips cells emptied by shrunken borders or by a border of zero.
      if (local.w <= 0 || local.h <= 0 || src.w <= 0 || src.h <= 0) continue;
      float rotation = 0;
      Rect dst = ctx.ToScreen(local, &rotation);
      ctx.renderer.DrawTexture(tex, src, dst, tint, rotation);
    }
}

void Image::ReadFields(const nlohmann::json& j) {
  Graphic::ReadFields(j);
  std::string path;
  if (fields::Read(j, "sprite", path)) SetSpritePath(path);
  int v = int(type);
  // The names must keep the order of the Type enum, because the index is cast back to it.
  if (fields::ReadEnum(j, "type", {"Simple", "Sliced", "Filled"}, v)) type = Type(v);
  v = int(fillMethod);
  if (fields::ReadEnum(j, "fillMethod", {"Horizontal", "Vertical"}, v)) fillMethod = FillMethod(v);
  if (j.is_object() && j.contains("fillOrigin")) {
    const auto& o = j["fillOrigin"];
    if (o.is_string()) {
      std::string s = o.get<std::string>();
      // Right and Top share the value 1; another string gives 0, meaning left or bottom.
      fillOrigin = (s == "Right" || s == "Top") ? 1 : 0;
    } else {
      fields::Read(j, "fillOrigin", fillOrigin);
    }
  }
  float f = fillAmount_;
  // Goes through the setter so that the value is clamped.
  if (fields::Read(j, "fillAmount", f)) SetFillAmount(f);
  fields::Read(j, "preserveAspect", preserveAspect);
}

}  // namespace engine
