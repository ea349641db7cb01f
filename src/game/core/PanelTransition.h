#pragma once
#include <optional>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Node;
class CanvasGroup;
}  // namespace engine

namespace game {

// The shared look of a panel coming and going: it fades in growing from a little smaller, and
// fades out shrinking, over 0.15 s; the first screen shown (nothing else on screen) is there at
// once. It is only a look: the panel manager has opened or closed the
// panel for the rules at once, and a closing panel takes no taps and runs none of its own
// behaviours while it fades.
class PanelTransition : public engine::Behaviour {
 public:
  static constexpr float kSeconds = 0.15f;
  static constexpr float kSmall = 0.94f;

  // Whether panels animate. Unless set, the setting ui.transitions ("on", "off") decides, else
  // they animate in play (the real clock) and are instant on the virtual clock of headless runs
  // and tests.
  static bool Enabled();
  static void SetEnabled(std::optional<bool> on);

  // After the panel manager shows a panel.
  static void Opened(engine::Node& panel);
  // After the panel manager closed a panel and parked it: true when it fades out and hides
  // itself at the end; false when it is to be hidden at once.
  static bool Closing(engine::Node& panel);

  bool running() const { return running_; }
  bool closing() const { return running_ && !opening_; }
  void Update() override;
  void OnDestroy() override;

 private:
  void Begin(bool opening);
  void Apply(float shown);
  void Resume();
  void UncountFadeOut();

  engine::CanvasGroup* group_ = nullptr;
  float t_ = 0;
  bool opening_ = true;
  bool running_ = false;
  bool countedOut_ = false;  // among the panels fading out
  std::vector<engine::Component*> paused_;
};

}  // namespace game
