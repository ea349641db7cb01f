#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Image;
}

namespace game {

// The full-screen overlay image that fades to black or to transparent.
class BlackPanelManager : public engine::Behaviour {
 public:
  static BlackPanelManager* ins;
  engine::Image* bg = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Fades `bg` to opaque over `time` seconds, then calls `action` if given.
  void 变黑(float time, std::function<void()> action);
  // Fades `bg` to transparent the same way.
  void 变透明(float time, std::function<void()> action);

  float alpha() const;
  size_t runningFades() const { return fades_.size(); }

 private:
  struct Fade {
    float from, to, start, duration;
    std::function<void()> action;
    bool tweenDone = false;
  };
  void StartFade(float target, float time, std::function<void()> action);
  void SetAlpha(float a);

  std::vector<Fade> fades_;
  float alpha_ = 0;
};

}  // namespace game
