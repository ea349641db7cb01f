/*
 * Reads a subtree's opacity and input switches from JSON, holding a newly read alpha within 0 to
 * 1.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/ui/UiFields.h"

namespace engine {

void CanvasGroup::ReadFields(const nlohmann::json& j) {
  Component::ReadFields(j);
  if (fields::Read(j, "alpha", alpha)) alpha = std::clamp(alpha, 0.f, 1.f);
  fields::Read(j, "blocksRaycasts", blocksRaycasts);
  fields::Read(j, "interactable", interactable);
}

}  // namespace engine
