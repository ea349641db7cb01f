#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiFields.h"

namespace engine {

TextStyle Text::Style() const {
  TextStyle s;
  s.fontSize = fontSize;
  s.color = color.WithAlpha(255);
  s.bold = bold;
  s.align = alignment;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  return s;
}

float Text::preferredWidth() const {
  TextStyle s = Style();
  s.wrap = false;
  return TextEngine::Get().Measure(text, s, 1e9f).x;
}

float Text::preferredHeight() const {
  float width = node() ? node()->Size().x : 1e9f;
  return TextEngine::Get().Measure(text, Style(), width).y;
}

const TextImage* Text::Image(RenderContext& ctx) const {
  if (text.empty() || DrawColor(ctx).a == 0) return nullptr;
  // Rasterised at the output's own density (the root's scale times the window's pixels per logical
  // pixel), so glyphs land on real pixels in a window of any size; scaled with the node, so a
  // scale tween never rasterises again.
  const float density = ctx.rootScale * std::clamp(ctx.renderer.pixelScale(), 0.25f, 8.f);
  if (density <= 0) return nullptr;
  // Laid out no further down than the box shows: a label fed a flood of text (a long message)
  // costs the lines its box holds.
  return TextEngine::Get().Render(ctx.renderer, text, Style(), ctx.size.x, density, std::max(0.f, ctx.size.y));
}

void Text::Prepare(RenderContext& ctx) { Image(ctx); }

void Text::Draw(RenderContext& ctx) {
  const TextImage* img = Image(ctx);
  if (!img || !img->texture) return;
  const Color tint = DrawColor(ctx);
  const Vec2 units = img->units;
  int a = int(alignment);
  int col = a % 3, row = a / 3;
  float x = col == 0 ? 0 : col == 1 ? (ctx.size.x - units.x) / 2 : ctx.size.x - units.x;
  float y = row == 0 ? 0 : row == 1 ? (ctx.size.y - units.y) / 2 : ctx.size.y - units.y;
  float rotation = 0;
  Rect dst = ctx.ToScreen({x, y, units.x, units.y}, &rotation);
  Rect vis = dst.Intersect(ctx.clip);
  if (vis.w <= 0 || vis.h <= 0) return;
  // Colour lives in the rasterised image; the tint carries alpha and the press tint.
  Color mul = stateTint.WithAlpha(tint.a);
  ctx.renderer.DrawTexture(*img->texture, {0, 0, float(img->size.x), float(img->size.y)}, dst, mul, rotation);
}

void Text::ReadFields(const nlohmann::json& j) {
  Graphic::ReadFields(j);
  fields::Read(j, "text", text);
  fields::Read(j, "fontSize", fontSize);
  fields::Read(j, "bold", bold);
  fields::Read(j, "align", alignment);
  fields::Read(j, "alignment", alignment);
  fields::Read(j, "wrap", wrap);
  fields::Read(j, "lineSpacing", lineSpacing);
  fields::Read(j, "richText", richText);
}

}  // namespace engine
