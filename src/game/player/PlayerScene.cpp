#include "game/player/PlayerScene.h"

#include "engine/Node.h"
#include "game/data/GameDataManager.h"
#include "game/player/SaveManager.h"
#include "game/player/TaskManager.h"
#include "sdk/saveslot/SaveSlotDriver.h"
#include "sdk/saveslot/SaveSlotStore.h"

namespace game {

void AddDataAndSaveManagers(engine::Node& scene) {
  scene.AddChild("GameDataManager")->AddComponent<GameDataManager>();
  // A fresh store for this scene: its folder and settings follow the current data folder.
  saveslot::SaveSlotStore::SetInstance(std::make_unique<saveslot::SaveSlotStore>(
      saveslot::SaveSlotStore::OptionsFromSettings(saveslot::SaveSlotStore::DefaultFolder())));
  engine::Node* save = scene.AddChild("SaveManager");
  save->AddComponent<saveslot::SaveSlotDriver>();
  save->AddComponent<SaveManager>();
  scene.AddChild("TaskManager")->AddComponent<TaskManager>();
}

}  // namespace game
