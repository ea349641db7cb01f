#pragma once
#include <string>

#include "engine/Component.h"
#include "game/player/ActionEnum.h"

namespace game {

// Applies every announced counter change to the live record and checks the achievements.
// Placed once in the start-up scene; it listens from its start until it is destroyed.
class ActionManager : public engine::Behaviour {
 public:
  static ActionManager* ins;

  std::string TypeName() const override { return "ActionManager"; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The handler of EventType::ActionChange.
  void SetActionNum(ActionEnum type, int num, bool 是否设置);

 private:
  bool listening_ = false;
};

}  // namespace game
