/*
 * Plugs the game into the engine app: the start-up scene builder, the component types, the
 * scenario commands of the game's layers and the data-check option. It also adds an end check that
 * can change the exit code when progress was left unsaved.
 */
#include "game/GameSetup.h"

#include <fmt/format.h>

#include "engine/app/App.h"
#include "engine/runner/ScenarioRunner.h"
#include "game/ads/AdsScenarioCommands.h"
#include "game/core/CoreScenarioCommands.h"
#include "game/data/DataCheckOption.h"
#include "game/platform/PlatformScenarioCommands.h"
#include "game/player/PlayerScenarioCommands.h"
#include "game/screens/RulesScenarioCommands.h"
#include "game/screens/modes/ModesScenarioCommands.h"
#include "game/startup/StartupScene.h"
#include "sdk/saveslot/SaveSlotStore.h"

namespace game {

void RegisterGameScenarioCommands() {
  // The initialiser of a function-local static runs once, even with several threads, so a repeated
  // call registers nothing twice.
  static const bool registered = [] {
    RegisterCoreScenarioCommands();
    RegisterPlayerScenarioCommands();
    RegisterPlatformScenarioCommands();
    RegisterRulesScenarioCommands();
    RegisterAdsScenarioCommands();
    RegisterModesScenarioCommands();
    return true;
  }();
  (void)registered;
}

void ConfigureApp(engine::App& app) {
  app.SetSceneBuilder(BuildStartupScene);
  app.SetTypeRegistration(RegisterGameComponents);
  RegisterGameScenarioCommands();
  AddDataCheckOption(app);
  // A run whose last save failed says so in its exit code: the player's progress is not on disk.
  app.AddEndCheck([](int code) {
    saveslot::SaveSlotStore* store = saveslot::SaveSlotStore::Existing();
    if (!store || !store->unsaved()) return code;
    fmt::print(stderr, "adcollector: the game ended without saving its progress: {}\n",
               store->lastWriteFailure()->reason);
    // Only a successful exit turns into kExitUnsaved; a code that already reports another failure
    // is kept, so its cause is not hidden.
    return code == engine::kExitOk ? int(engine::kExitUnsaved) : code;
  });
}

}  // namespace game
