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
int g_fadingOut = 0;  // panels closed that still fade out over what is shown

// Whether a screen is shown besides `panel`: another panel open beside it, or one still fading
// out. Without one (the first screen after start) there is nothing to fade from.
bool OthersShown(engine::Node& panel) {
  if (g_fadingOut > 0) return true;
  engine::Node* parent = panel.parent();
  if (!parent) return false;
  for (const auto& child : parent->children())
    if (child.get() != &panel && child->activeSelf()) return true;
  return false;
}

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
  // The first screen is there at full brightness in the first frame a player sees: a fade is
  // for going from one screen to another.
  if (!Enabled() || !OthersShown(panel)) {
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
    ++g_fadingOut;
    countedOut_ = true;
  }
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
  UncountFadeOut();
}

void PanelTransition::UncountFadeOut() {
  if (!countedOut_) return;
  countedOut_ = false;
  --g_fadingOut;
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

void PanelTransition::OnDestroy() {
  paused_.clear();
  UncountFadeOut();
}

}  // namespace game
