#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Math.h"

namespace engine {

class Engine;
class Renderer;
namespace data_folder {
class Lock;
}

// Builds the game's objects into a fresh engine. The game layer supplies it; tests supply
// tiny scenes of their own.
using SceneBuilder = std::function<void(Engine&)>;

struct SessionOptions {
  bool headless = true;      // virtual clock and a null renderer
  Vec2i screen{1080, 1920};  // the logical screen
  uint64_t seed = 1;
  bool seedGiven = true;  // false in play without --seed: identifiers then come from the system
  // The calendar at every boot (`--now`); unset: the system clock. The session's end sets the
  // system clock back.
  std::optional<WallClock::TimePoint> now;
  std::filesystem::path dataDir;    // empty: Paths::DefaultDataDir(), and the config folder apart
  std::filesystem::path assetRoot;  // empty: Paths::AssetRoot()
  // `--set section.key=value` overrides, in the order given; applied on the first boot and
  // cleared (with every other override) when the session ends.
  std::vector<std::pair<std::string, std::string>> settings;
};

// One run of the game inside this process: the paths and the log file set, an Engine created,
// the scene built; then frames; then a quit as a player would make it. A restart quits and
// boots again on the same data folder, so whatever the game saved is read back.
class Session {
 public:
  Session(SessionOptions options, SceneBuilder builder);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Makes the data folder, sets the paths and opens the log file there (once per session).
  // Throws std::runtime_error when the data folder cannot be made.
  void Prepare();
  // Prepare(), then creates the Engine and builds the scene.
  void Boot();
  // OnApplicationQuit to every component, then the engine is torn down. Nothing if not booted.
  void Quit();
  void Restart();
  bool running() const { return engine_ != nullptr; }
  int boots() const { return boots_; }

  Engine& engine();
  const SessionOptions& options() const { return options_; }
  std::filesystem::path dataDir() const { return dataDir_; }
  std::filesystem::path logFile() const { return dataDir_ / "logs" / "adcollector.log"; }

  // Draws with `renderer` from now on, across restarts (the window's); null: the session's
  // own null renderer.
  void SetRenderer(Renderer* renderer);
  // Called around every frame Step() runs (the window polls its events and paces frames).
  void SetFrameHooks(std::function<void(Engine&)> before, std::function<void(Engine&)> after);

  // One frame; false when the game asked to quit (the frame is not run then).
  bool Step();
  // Up to `frames` frames; stops early when the game asks to quit. Returns the frames run.
  int Frames(int frames);
  // Draws the current frame with a software renderer of the logical screen's size and writes it
  // as PNG. False with `error` set when it cannot.
  bool Screenshot(const std::filesystem::path& file, std::string& error);

 private:
  SessionOptions options_;
  SceneBuilder builder_;
  std::filesystem::path dataDir_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Renderer> nullRenderer_;
  Renderer* renderer_ = nullptr;
  std::function<void(Engine&)> before_, after_;
  int boots_ = 0;
  bool logOpened_ = false;
  bool settingsApplied_ = false;
  std::shared_ptr<data_folder::Lock> folderLock_;  // taken by the first Prepare(), kept to the end
};

}  // namespace engine
