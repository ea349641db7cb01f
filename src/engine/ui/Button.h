#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A control that runs its click listeners when tapped.
class Button : public Selectable {
 public:
  UiEvent<> onClick;

  // The click path: every tap delivered to the button arrives here, and the listeners run
  // only while the button is active and interactable. A derived button wraps this step.
  virtual void Press();

  void OnPointerClick(const PointerData&) override { Press(); }
};

}  // namespace engine
