// The one entry point: the engine's App reads the command line and runs the game's scene; the
// economy simulator has a command line of its own and runs without a window (a desktop tool: the
// browser build leaves it out).
#include "engine/app/App.h"
#include "game/GameSetup.h"
#ifndef __EMSCRIPTEN__
#include "game/sim/SimulateCommand.h"
#endif

int main(int argc, char** argv) {
#ifndef __EMSCRIPTEN__
  if (game::sim::IsSimulateCommand(argc, argv)) return game::sim::RunSimulateCommand(argc, argv);
#endif
  engine::App app;
  game::ConfigureApp(app);
#ifndef __EMSCRIPTEN__
  game::sim::AddSimulateHelp(app);
#endif
  app.SetWindowLook("广告收集者", "UI/app_icon");
  return app.Run(argc, argv);
}
