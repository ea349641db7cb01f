#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/RenderContext.h"

namespace engine {

// Something visible on the UI: a colour with alpha and, when `raycastTarget` is set, a
// rectangle that takes pointer input and blocks it from whatever lies beneath.
class Graphic : public Component {
 public:
  ~Graphic() override;

  Color color = Color::White();
  bool raycastTarget = true;

  // Called by the draw traversal with the node's world matrix; not called when disabled.
  virtual void Draw(RenderContext& ctx) = 0;
  // Whether a point in the node's local units lies on this graphic.
  virtual bool HitLocal(Vec2 local, Vec2 size) const;

  // Colour multiplier set by a selectable control for its pressed and disabled looks.
  Color stateTint = Color::White();
  Color DrawColor(const RenderContext& ctx) const { return ctx.Apply(color * stateTint); }

  void ReadFields(const nlohmann::json& fields) override;
};

}  // namespace engine
