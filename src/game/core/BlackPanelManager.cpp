#include "game/core/BlackPanelManager.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"

namespace game {

BlackPanelManager* BlackPanelManager::ins = nullptr;

void BlackPanelManager::Awake() {
  ins = this;
  // The image set in the scene turns transparent at once; the overlay's own image is `bg`.
  if (bg) bg->color.a = 0;
  bg = node()->GetComponent<engine::Image>();
  SetAlpha(0);
}

void BlackPanelManager::OnDestroy() {
  if (ins == this) ins = nullptr;
}

void BlackPanelManager::变黑(float time, std::function<void()> action) { StartFade(1, time, std::move(action)); }

void BlackPanelManager::变透明(float time, std::function<void()> action) { StartFade(0, time, std::move(action)); }

void BlackPanelManager::StartFade(float target, float time, std::function<void()> action) {
  fades_.push_back({alpha_, target, engine::Time::time(), std::max(0.f, time), std::move(action)});
  if (time <= 0) SetAlpha(target);
}

void BlackPanelManager::Update() {
  const float now = engine::Time::time();
  // Overlapping fades all run; the one started later writes last and so wins. The tween does
  // not hold up the wait, so the action comes when the fade ends.
  for (auto& f : fades_) {
    if (f.tweenDone) continue;
    float t = f.duration > 0 ? std::clamp((now - f.start) / f.duration, 0.f, 1.f) : 1.f;
    SetAlpha(f.from + (f.to - f.from) * t);
    if (t >= 1) f.tweenDone = true;
  }
  std::vector<std::function<void()>> due;
  for (auto it = fades_.begin(); it != fades_.end();) {
    if (it->tweenDone && now - it->start >= it->duration) {
      if (it->action) due.push_back(std::move(it->action));
      it = fades_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& a : due) a();
}

float BlackPanelManager::alpha() const { return alpha_; }

void BlackPanelManager::SetAlpha(float a) {
  alpha_ = a;
  if (bg) bg->color.a = uint8_t(std::clamp(a, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace game
