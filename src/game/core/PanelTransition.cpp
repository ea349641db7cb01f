#include "game/core/PanelTransition.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/settings/Settings.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/UiControls.h"

namespace game {

namespace {
std::optional<bool> g_enabled;

PanelTransition* Of(engine::Node& panel) {
  auto* t = panel.GetComponent<PanelTransition>();
  return t ? t : panel.AddComponent<PanelTransition>();
}
}  // namespace

bool PanelTransition::Enabled() {
  if (g_enabled) return *g_enabled;
  std::string set = engine::Settings::GetString("ui.transitions");
  if (set == "on") return true;
  if (set == "off") return false;
  engine::Engine* e = engine::Engine::Current();
  return e && !e->options().virtualClock;
}

void PanelTransition::SetEnabled(std::optional<bool> on) { g_enabled = on; }

void PanelTransition::Opened(engine::Node& panel) {
  PanelTransition* existing = panel.GetComponent<PanelTransition>();
  if (!Enabled()) {
    if (existing) existing->Resume();  // a fade begun before transitions were switched off
    return;
  }
  Of(panel)->Begin(true);
}

bool PanelTransition::Closing(engine::Node& panel) {
  if (!Enabled()) return false;
  Of(panel)->Begin(false);
  return true;
}

void PanelTransition::Begin(bool opening) {
  Resume();
  if (!group_) group_ = node()->GetComponent<engine::CanvasGroup>();
  if (!group_) group_ = node()->AddComponent<engine::CanvasGroup>();
  opening_ = opening;
  running_ = true;
  t_ = 0;
  if (!opening) {
    // Closed for the rules: no taps, and its own behaviours wait until it is shown again.
    group_->blocksRaycasts = false;
    std::vector<UiBehaviour*> own;
    node()->GetComponentsInChildren<UiBehaviour>(own);
    for (UiBehaviour* b : own)
      if (b->enabled()) {
        b->SetEnabled(false);
        paused_.push_back(b);
      }
  }
  Apply(opening ? 0.f : 1.f);
}

void PanelTransition::Apply(float shown) {
  if (group_) group_->alpha = shown;
  float s = kSmall + (1 - kSmall) * shown;
  node()->rect().localScale = {s, s};
}

void PanelTransition::Resume() {
  for (engine::Component* c : paused_)
    if (!c->destroyed()) c->SetEnabled(true);
  paused_.clear();
  if (group_) group_->blocksRaycasts = true;
  if (running_) Apply(1);
  running_ = false;
}

void PanelTransition::Update() {
  if (!running_) return;
  t_ += engine::Time::deltaTime();
  float p = std::clamp(t_ / kSeconds, 0.f, 1.f);
  float eased = 1 - (1 - p) * (1 - p) * (1 - p);
  Apply(opening_ ? eased : 1 - eased);
  if (p < 1) return;
  bool hide = !opening_;
  Resume();
  if (hide) node()->SetActive(false);
}

void PanelTransition::OnDestroy() { paused_.clear(); }

}  // namespace game
