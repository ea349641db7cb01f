// The one entry point: the engine's App reads the command line and runs the game's scene.
#include "engine/app/App.h"
#include "game/GameSetup.h"

int main(int argc, char** argv) {
  engine::App app;
  game::ConfigureApp(app);
  app.SetWindowLook("广告收集者", "UI/app_icon");
  return app.Run(argc, argv);
}
