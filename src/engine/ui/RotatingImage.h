#pragma once
#include <cstdint>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture that turns steadily (the light behind a card that can be made). The angle follows
// the game clock, so every one of the same speed turns in step. A picture that repeats itself
// after `symmetry` degrees (rays, a star) is drawn from `steps` copies turned once and kept,
// so turning costs a plain blit per frame, even for a software renderer and a page of them.
class RotatingImage : public Graphic {
 public:
  RotatingImage() { raycastTarget = false; }

  float degreesPerSecond = 45;
  float symmetry = 360;  // the picture looks the same turned by this many degrees
  int steps = 12;        // turned copies kept over one `symmetry`

  // The angle at game time `t` within one symmetry, [0, symmetry).
  float AngleAt(double t) const;
  // The copy shown at game time `t`, 0 .. steps-1.
  int FrameAt(double t) const;

  void SetSpritePath(std::string path);
  const SpritePtr& sprite();

  void Draw(RenderContext& ctx) override;
  bool HitLocal(Vec2, Vec2) const override { return false; }
  void ReadFields(const nlohmann::json& fields) override;

  // Turns straight-alpha RGBA `src` by `degrees` (clockwise on screen) into a `w` x `h`
  // picture of the same content scaled to fit, bilinear filtered.
  static PixelBuffer Turned(const PixelBuffer& src, float degrees, int w, int h);

 private:
  SpritePtr sprite_;
  std::string spritePath_;
  bool pathTried_ = false;
};

}  // namespace engine
