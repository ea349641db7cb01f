#pragma once
#include "engine/ui/Toggle.h"

namespace game {

// A toggle that plays the click sound when it becomes ticked; unticking is silent.
class ToggleEx : public engine::Toggle {
 public:
  void Press() override;
};

}  // namespace game
