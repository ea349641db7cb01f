#pragma once
#include "engine/Component.h"

namespace saveslot {

// The store's presence in the start-up scene: loads the active slot when it starts (handing the
// saved texts to the saveables), saves at the store's interval while the game runs, and saves
// when the window loses focus and when the application quits.
class SaveSlotDriver : public engine::Behaviour {
 public:
  std::string TypeName() const override { return "SaveSlotDriver"; }
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace saveslot
