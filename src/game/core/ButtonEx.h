#pragma once
#include "engine/ui/Button.h"

namespace game {

// Every button the panels look up: a global double-tap guard and a click sound before the
// base click.
class ButtonEx : public engine::Button {
 public:
  // Seconds during which a tap on any ButtonEx blocks taps on every ButtonEx.
  static inline float Delay = 0.1f;
  void Press() override;
};

}  // namespace game
