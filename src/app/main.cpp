// The one entry point: the engine's App reads the command line and runs the game's scene; the
// economy simulator has a command line of its own and runs without a window.
#include "engine/app/App.h"
#include "game/GameSetup.h"
#include "game/sim/SimulateCommand.h"

int main(int argc, char** argv) {
  if (game::sim::IsSimulateCommand(argc, argv)) return game::sim::RunSimulateCommand(argc, argv);
  engine::App app;
  game::ConfigureApp(app);
  app.SetWindowLook("广告收集者", "UI/app_icon");
  return app.Run(argc, argv);
}
