#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class Component;

// One running animation of a value over time. Made by the functions of Tweens.h, stepped
// once per frame by the TweenManager, and killed (without callbacks) when its owner
// component is destroyed. The default ease is OutQuad.
class Tween {
 public:
  Tween& SetEase(Ease e) {
    ease_ = e;
    return *this;
  }
  // Waits this long before starting; the start value is read when it starts.
  Tween& SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  Tween& OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
  }
  // Stops it; with `complete`, jumps to the end value and runs OnComplete first.
  void Kill(bool complete = false);

  bool isActive() const { return !killed_ && !done_; }
  bool isComplete() const { return done_; }
  float duration() const { return duration_; }
  float delay() const { return delay_; }
  float elapsed() const { return float(elapsed_); }
  Ease ease() const { return ease_; }
  const Component* owner() const { return owner_; }

 private:
  friend class TweenManager;
  void Advance(double dt);
  void Finish();

  const Component* owner_ = nullptr;
  float duration_ = 0, delay_ = 0;
  double elapsed_ = 0;
  Ease ease_ = Ease::OutQuad;
  bool started_ = false, done_ = false, killed_ = false;
  std::function<void()> onStart_;
  std::function<void(float)> apply_;
  std::function<void()> onComplete_;
};
using TweenPtr = std::shared_ptr<Tween>;

// All running tweens. Stepped once per frame after the scheduled calls; tweens step in the
// order they were made, so of two tweens on one value the later one wins.
class TweenManager {
 public:
  // A tween of `duration` seconds owned by `owner` (may be null: never killed by a destroy).
  // `onStart` reads start values; `apply` receives the eased progress each step.
  static TweenPtr Create(const Component* owner, float duration, std::function<void()> onStart,
                         std::function<void(float)> apply);
  static void Step(double dt);
  // Kills every tween of `owner` without callbacks; called when a component is destroyed.
  static void KillOwner(const Component* owner);
  static size_t Count();
  static size_t CountFor(const Component* owner);
  static void Clear();
};

}  // namespace engine
