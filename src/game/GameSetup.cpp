#include "game/GameSetup.h"

#include "engine/app/App.h"
#include "game/ads/AdsScenarioCommands.h"
#include "game/core/CoreScenarioCommands.h"
#include "game/data/DataCheckOption.h"
#include "game/platform/PlatformScenarioCommands.h"
#include "game/player/PlayerScenarioCommands.h"
#include "game/screens/RulesScenarioCommands.h"
#include "game/startup/StartupScene.h"

namespace game {

void RegisterGameScenarioCommands() {
  static const bool registered = [] {
    RegisterCoreScenarioCommands();
    RegisterPlayerScenarioCommands();
    RegisterPlatformScenarioCommands();
    RegisterRulesScenarioCommands();
    RegisterAdsScenarioCommands();
    return true;
  }();
  (void)registered;
}

void ConfigureApp(engine::App& app) {
  app.SetSceneBuilder(BuildStartupScene);
  app.SetTypeRegistration(RegisterGameComponents);
  RegisterGameScenarioCommands();
  AddDataCheckOption(app);
}

}  // namespace game
