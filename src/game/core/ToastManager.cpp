#include "game/core/ToastManager.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "game/core/PoolM.h"
#include "game/core/Services.h"

namespace game {

ToastManager* ToastManager::ins = nullptr;

void ToastManager::Awake() { ins = this; }
void ToastManager::OnDestroy() {
  if (ins == this) ins = nullptr;
}

std::vector<std::string>& ToastManager::History() {
  static std::vector<std::string> h;
  return h;
}

void ToastManager::Show(const std::string& content) {
  engine::Engine* engine = TheEngine();
  if (!toastNode || !engine) return;
  engine::Engine& e = *engine;
  const float scale = e.canvasScale();
  engine::Vec2 pos = toastNode->WorldPosition();
  pos.y += float(e.screenSize().y / 3);  // a third of the screen lower
  // Toasts still up move up to make room: the newest opens at the usual place.
  for (auto& c : toastNode->children())
    if (c->activeInHierarchy() && c->GetComponent<ToastSample>())
      c->SetWorldPosition(c->WorldPosition() + engine::Vec2{0, -(c->Size().y + 16) * scale});
  engine::Node* n =
      Service<PoolM>() ? Service<PoolM>()->OutPool("UiSample/", "ToastSample", toastNode, pos, 0) : nullptr;
  if (!n) return;
  // Never over the screens' bottom controls (the band kept free of ads): the toast's lower edge
  // stays above it. Toasts are drawn on the feedback layer, over every ad.
  const float lowest = float(e.screenSize().y) - (kControlsBand + kGap + n->Size().y / 2) * scale;
  if (pos.y > lowest) n->SetWorldPosition({pos.x, lowest});
  auto* sample = n->GetComponent<ToastSample>();
  if (!sample) return;
  History().push_back(content);
  sample->UpdateSample(content);
}

std::vector<ControlRow> ToastSample::Controls() { return {Control("ToastText", ValueText)}; }

void ToastSample::UpdateSample(const std::string& content) {
  EnsureBound();
  node()->rect().localScale.x = 0;
  if (ValueText) {
    ValueText->node()->SetLocalPosition({0, 0});
    ValueText->text = content;
  }
  openStart_ = engine::Time::time();
  opening_ = true;
  CancelInvokes();
  Invoke(1.f, [this] {
    if (PoolM* poolM = Service<PoolM>()) poolM->JoinPool(node());
  });
}

void ToastSample::Update() {
  if (!opening_) return;
  // The horizontal scale opens from 0 to 1 over half a second.
  float t = std::clamp((engine::Time::time() - openStart_) / 0.5f, 0.f, 1.f);
  node()->rect().localScale.x = t;
  if (t >= 1) opening_ = false;
}

}  // namespace game
