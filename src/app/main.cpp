// The one entry point: parses the command line, builds the scene, runs the loop.
#include <CLI/CLI.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
  CLI::App app{"Ad Collector"};
  bool headless = false;
  int frames = -1;
  app.add_flag("--headless", headless, "run without a window on the virtual clock");
  app.add_option("--frames", frames, "run this many frames and exit");
  CLI11_PARSE(app, argc, argv);

  engine::EngineOptions options;
  options.virtualClock = headless;
  engine::Engine engine(options);
  engine.RunFrames(frames < 0 ? 1 : frames);
  return 0;
}
