#pragma once
#include "engine/Component.h"

namespace game {

// The entry flow: opens the login panel at start, then enters the game.
class GameManager : public engine::Behaviour {
 public:
  static GameManager* ins;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Opens the login panel.
  void Init();
  // Creates a record when there is none, then goes in at once for a player already admitted,
  // or starts the compliance check.
  void EnterGame();
  // Opens the first game screen (the occupation panel before an occupation is chosen, the
  // main hub after) and closes every other panel.
  void IntoGame();
};

}  // namespace game
