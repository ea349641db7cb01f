#include "game/GameSetup.h"

#include "engine/app/App.h"
#include "game/ads/AdsScenarioCommands.h"
#include "game/core/CoreScenarioCommands.h"
#include "game/core/PanelRegistry.h"
#include "game/core/StartupScene.h"
#include "game/data/DataCheckOption.h"
#include "game/platform/PlatformScenarioCommands.h"
#include "game/player/PlayerScenarioCommands.h"
#include "game/screens/RulesScenarioCommands.h"
#include "game/screens/ScreenRegistry.h"
#include "game/screens/modes/ModesScenarioCommands.h"

namespace game {

void RegisterGameScenarioCommands() {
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
  app.SetTypeRegistration([] {
    RegisterCoreComponents();
    RegisterScreenComponents();
  });
  RegisterGameScenarioCommands();
  AddDataCheckOption(app);
}

}  // namespace game
