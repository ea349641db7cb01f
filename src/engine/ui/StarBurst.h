#pragma once
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A small burst of twinkling stars over its rectangle, drawn by the one graphic: each star
// grows and fades out at a spot of its own, then comes back elsewhere. Star places and
// sizes come from the game clock and `seed` alone, so a page of bursts costs a few texture
// draws each and no nodes, allocations or per-frame state.
class StarBurst : public Graphic {
 public:
  StarBurst() { raycastTarget = false; }

  int count = 6;        // stars at once
  float period = 1.6f;  // seconds of one star's twinkle
  float starSize = 40;  // largest star, in units
  int seed = 0;         // bursts of different seeds twinkle apart

  struct Star {
    Vec2 centre;  // in the node's units, from its top-left corner
    float size;   // units
    float alpha;  // 0..1
    float angle;  // degrees
  };
  // Star `index` at game time `t` in a rectangle of `size` units.
  Star StarAt(int index, double t, Vec2 size) const;

  void SetSpritePath(std::string path);
  const SpritePtr& sprite();

  void Draw(RenderContext& ctx) override;
  bool HitLocal(Vec2, Vec2) const override { return false; }
  void ReadFields(const nlohmann::json& fields) override;

 private:
  SpritePtr sprite_;
  std::string spritePath_;
  bool pathTried_ = false;
};

}  // namespace engine
