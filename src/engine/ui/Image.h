#pragma once
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite tinted by `color`, or a filled rectangle of `color` when there is no sprite.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };
  // Where the fill starts: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top.
  enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool preserveAspect = false;

  // --- sprite
  // The sprite, resolving a prefab's path through SpriteLoader on first use.
  const SpritePtr& sprite();
  void SetSprite(SpritePtr s);
  void SetSpritePath(std::string path);
  const std::string& spritePath() const { return spritePath_; }
  // Sizes the node to the sprite's natural size.
  void SetNativeSize();

  // 0..1, used by Type::Filled.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);

  void Draw(RenderContext& ctx) override;
  // The sprite the next Draw in `ctx` asks a texture of, and the pixel size it asks
  // (`pixelSize`); null when it would draw no sprite there.
  Sprite* TextureWanted(const RenderContext& ctx, Vec2i& pixelSize);
  // The screen rectangle this image paints solid (an opaque plain fill, upright, whole), hiding
  // whatever was drawn under it; false when it paints none.
  bool OpaqueRect(const RenderContext& ctx, Rect& out);
  void ReadFields(const nlohmann::json& fields) override;

 private:
  // Where a draw in a context lands: the tint, the screen rectangle and its rotation, and the
  // part of the texture shown (fractions, trimmed by the fill).
  struct Placement {
    Color tint;
    Rect dst, srcFrac;
    float rotation = 0;
  };
  // False when the image draws nothing in `ctx` (clear, empty, or wholly clipped away).
  bool Place(const RenderContext& ctx, Placement& out);
  // The pixel size of the texture a draw in `ctx` asks of `spr`.
  Vec2i PixelsWanted(const RenderContext& ctx, const Sprite& spr) const;
  Rect AspectFit(const Rect& r) const;
  void DrawSliced(RenderContext& ctx, Texture& tex, Color tint);

  SpritePtr sprite_;
  std::string spritePath_;
  bool pathTried_ = false;
  float fillAmount_ = 1;
};

}  // namespace engine
