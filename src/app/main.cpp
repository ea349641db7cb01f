// The one entry point: the engine's App reads the command line and runs the game's scene.
#include "engine/app/App.h"
#include "game/core/CoreScenarioCommands.h"
#include "game/core/StartupScene.h"
#include "game/screens/RulesScenarioCommands.h"

int main(int argc, char** argv) {
  engine::App app;
  app.SetSceneBuilder(game::BuildStartupScene);
  game::RegisterCoreScenarioCommands();
  game::RegisterRulesScenarioCommands();
  return app.Run(argc, argv);
}
