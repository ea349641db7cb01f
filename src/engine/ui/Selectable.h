#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFields.h"

namespace engine {

class Graphic;

// Base of the controls a player presses: the interactable flag (also switched off by an
// enclosing CanvasGroup) and the colour tint of its target graphic for the pressed and
// disabled looks.
class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  bool tintTransition = true;
  Color normalColor = Color::White();
  Color pressedColor{200, 200, 200, 255};
  Color disabledColor{200, 200, 200, 128};

  // Active in the hierarchy and enabled.
  bool IsActive() const { return isActiveAndEnabled(); }
  // `interactable`, and no enclosing CanvasGroup says otherwise.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  // The graphic that shows the state; by default a graphic on the control's own node.
  Graphic* targetGraphic();
  void SetTargetGraphic(Graphic* g) { target_.Set(g); }

  void OnPointerDown(const PointerData&) override;
  void OnPointerUp(const PointerData&) override;
  void Update() override;
  void OnDisable() override;
  void ReadFields(const nlohmann::json& fields) override;

 protected:
  void ApplyTint();

 private:
  PartRef<Graphic> target_;
  bool pressed_ = false;
};

}  // namespace engine
