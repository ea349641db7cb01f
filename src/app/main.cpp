// The one entry point: the engine's App reads the command line and runs the game's scene.
#include "engine/app/App.h"
#include "game/core/CoreScenarioCommands.h"
#include "game/core/PanelRegistry.h"
#include "game/core/StartupScene.h"
#include "game/data/DataCheckOption.h"
#include "game/platform/PlatformScenarioCommands.h"
#include "game/player/PlayerScenarioCommands.h"

int main(int argc, char** argv) {
  engine::App app;
  app.SetSceneBuilder(game::BuildStartupScene);
  app.SetTypeRegistration(game::RegisterCoreComponents);
  game::RegisterCoreScenarioCommands();
  game::RegisterPlayerScenarioCommands();
  game::RegisterPlatformScenarioCommands();
  game::AddDataCheckOption(app);
  return app.Run(argc, argv);
}
