#pragma once
#include "engine/Component.h"

namespace game {

// Escape, which is Android's back key: the top panel answers it (its back or close button, or
// the hub's question whether to quit). A full-screen ad on top takes it for itself.
class BackKey : public engine::Behaviour {
 public:
  void Update() override;
  // The top panel's answer; false when nothing is shown or it has no back button.
  static bool Press();
  // The hub's answer: the message dialog asks whether to quit; "退出" quits as closing the
  // window would, "取消" keeps playing. (The hub's OnBack calls this and answers true.)
  static void AskToQuit();
  // Whether a full-screen ad is on top, which keeps the key (set by the ad system, which knows
  // the ad network; no ad is on top while it is empty).
  static inline bool (*fullscreenAdShown)() = nullptr;
};

}  // namespace game
