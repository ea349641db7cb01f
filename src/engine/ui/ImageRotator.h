#pragma once
#include "engine/Component.h"

namespace engine {

// Turns its node steadily (a rotating light behind a card). The angle follows the game clock,
// so every rotator of the same speed and phase turns in step and none keeps state per frame.
class ImageRotator : public Component {
 public:
  float degreesPerSecond = 45;
  float phase = 0;  // degrees added to the clock's angle

  // The angle at game time `t`, in [0, 360).
  float AngleAt(double t) const;

  void Update() override;
  void ReadFields(const nlohmann::json& fields) override;
};

}  // namespace engine
