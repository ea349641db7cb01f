// The one entry point: the engine's App reads the command line and runs the game's scene.
#include "engine/app/App.h"

int main(int argc, char** argv) {
  engine::App app;
  // The game's scene builder and its extra options and scenario commands are installed here
  // once the game layer provides them; until then the scene is empty.
  return app.Run(argc, argv);
}
