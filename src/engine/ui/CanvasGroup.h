#pragma once
#include "engine/Component.h"

namespace engine {

// Applies to its node and everything below: an alpha multiplier for drawing, whether the
// subtree takes pointer input at all, and whether its controls are interactable.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;

  void ReadFields(const nlohmann::json& fields) override;
};

}  // namespace engine
