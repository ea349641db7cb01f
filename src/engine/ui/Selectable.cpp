/*
 * Tracks whether a control is pressed and usable, and shows it as a tint on the target graphic.
 */
#include "engine/ui/Selectable.h"

#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // Starts at the control's own node; one enabled group with interactable off, at any height, is
  // enough.
  for (const Node* n = node(); n; n = n->parent())
    for (auto& c : n->components())
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled() && !g->interactable) return false;
  return true;
}

Graphic* Selectable::targetGraphic() {
  if (Graphic* g = target_.Get(this)) return g;
  // The fallback needs an empty path, so a path that finds nothing gives null and does not tint
  // the control's own graphic.
  if (target_.path().empty() && node()) return node()->GetComponent<Graphic>();
  return nullptr;
}

void Selectable::OnPointerDown(const PointerData&) {
  // A press on a disabled control is not remembered if it becomes usable before release.
  pressed_ = IsInteractable();
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerData&) {
  pressed_ = false;
  ApplyTint();
}

// Repeated every frame because a group further up can change without telling this control.
void Selectable::Update() { ApplyTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  if (Graphic* g = targetGraphic(); g && tintTransition) g->stateTint = normalColor;
}

void Selectable::ApplyTint() {
  if (!tintTransition) return;
  Graphic* g = targetGraphic();
  if (!g) return;
  // Disabled wins over pressed.
  g->stateTint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::ReadFields(const nlohmann::json& j) {
  Component::ReadFields(j);
  fields::Read(j, "interactable", interactable);
  std::string path;
  if (fields::Read(j, "targetGraphic", path)) target_.SetPath(path);
  std::string transition;
  if (fields::Read(j, "transition", transition)) tintTransition = transition != "None";
  fields::Read(j, "normalColor", normalColor);
  fields::Read(j, "pressedColor", pressedColor);
  fields::Read(j, "disabledColor", disabledColor);
}

}  // namespace engine
