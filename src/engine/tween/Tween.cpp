#include "engine/tween/Tween.h"

#include <algorithm>
#include <vector>

#include "engine/BaseHooks.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {

struct State {
  std::vector<TweenPtr> tweens;
  bool stepping = false;
};
// Never destroyed: components freed during static destruction still call KillOwner.
State& S() {
  static auto* s = new State();
  return *s;
}

// A destroyed component's tweens stop with it. Set before main: wherever a tween can exist, this
// file is linked, and its components may be freed at any time after.
[[maybe_unused]] const bool g_stopsWithOwner = (BaseHooks::componentGone = &TweenManager::KillOwner, true);

void Sweep() {
  auto& t = S().tweens;
  t.erase(std::remove_if(t.begin(), t.end(), [](const TweenPtr& p) { return !p->isActive(); }), t.end());
}

}  // namespace

void Tween::Advance(double dt) {
  elapsed_ += dt;
  if (elapsed_ < delay_) return;
  if (!started_) {
    started_ = true;
    if (onStart_) GuardedCall("tween start", onStart_);
    if (killed_) return;
  }
  // Frames of 1/60 s add up to a whole second within rounding; that counts as the end.
  double p = duration_ > 0 ? (elapsed_ - delay_) / duration_ : 1.0;
  if (p > 1 - 1e-6) p = 1;
  float e = p >= 1 ? 1.f : Evaluate(ease_, float(p));
  if (apply_) GuardedCall("tween", [&] { apply_(e); });
  if (killed_) return;
  if (p >= 1) Finish();
}

void Tween::Finish() {
  done_ = true;
  if (onComplete_) {
    auto fn = std::move(onComplete_);
    onComplete_ = nullptr;
    GuardedCall("tween complete", fn);
  }
}

void Tween::Kill(bool complete) {
  if (!isActive()) return;
  if (complete) {
    if (!started_) {
      started_ = true;
      if (onStart_) GuardedCall("tween start", onStart_);
    }
    if (apply_ && !killed_) GuardedCall("tween", [&] { apply_(1.f); });
    if (!killed_) Finish();
  }
  killed_ = true;
  if (!S().stepping) Sweep();
}

TweenPtr TweenManager::Create(const Component* owner, float duration, std::function<void()> onStart,
                              std::function<void(float)> apply) {
  auto t = std::make_shared<Tween>();
  t->owner_ = owner;
  t->duration_ = duration;
  t->onStart_ = std::move(onStart);
  t->apply_ = std::move(apply);
  S().tweens.push_back(t);
  return t;
}

void TweenManager::Step(double dt) {
  auto& s = S();
  if (s.tweens.empty()) return;
  bool outer = !s.stepping;
  s.stepping = true;
  // Tweens made while stepping start next frame.
  size_t n = s.tweens.size();
  for (size_t i = 0; i < n && i < s.tweens.size(); ++i) {
    TweenPtr t = s.tweens[i];
    if (t->isActive()) t->Advance(dt);
  }
  if (outer) {
    s.stepping = false;
    Sweep();
  }
}

void TweenManager::KillOwner(const Component* owner) {
  auto& s = S();
  if (!owner || s.tweens.empty()) return;
  bool any = false;
  for (auto& t : s.tweens)
    if (t->owner_ == owner && t->isActive()) {
      t->killed_ = true;
      any = true;
    }
  if (any && !s.stepping) Sweep();
}

size_t TweenManager::Count() {
  size_t n = 0;
  for (auto& t : S().tweens) n += t->isActive();
  return n;
}

size_t TweenManager::CountFor(const Component* owner) {
  size_t n = 0;
  for (auto& t : S().tweens) n += t->isActive() && t->owner_ == owner;
  return n;
}

void TweenManager::Clear() {
  for (auto& t : S().tweens) t->killed_ = true;
  if (!S().stepping) S().tweens.clear();
}

}  // namespace engine
