/*
 * Gives graphics a default rectangular hit test, their JSON fields and a notice to UiSystem on
 * destruction.
 */
#include "engine/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "engine/ui/UiFields.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Graphic::~Graphic() { UiSystem::Forget(this); }

bool Graphic::HitLocal(Vec2 local, Vec2 size) const {
  // Half-open, so a point on a shared edge belongs to one rectangle.
  return local.x >= 0 && local.y >= 0 && local.x < size.x && local.y < size.y;
}

void Graphic::ReadFields(const nlohmann::json& j) {
  Component::ReadFields(j);
  fields::Read(j, "color", color);
  fields::Read(j, "raycastTarget", raycastTarget);
}

}  // namespace engine
