#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/Session.h"
#include "engine/input/Input.h"
#include "engine/runner/ScenarioRunner.h"

namespace engine {
class Node;
}  // namespace engine

namespace testsupport {

// The game's scene, as the executable builds it (the game's scenario commands are registered
// on first use).
engine::SceneBuilder GameSceneBuilder();

// A text as the player reads it: the word joiners (U+2060) that hold a name on one line are
// not drawn.
inline std::string Plain(std::string text) {
  for (size_t at; (at = text.find("\u2060")) != std::string::npos;) text.erase(at, 3);
  return text;
}

struct HarnessOptions {
  uint64_t seed = 1;
  engine::Vec2i screen{1080, 1920};
  // The scene to build; empty: the game's own (GameSceneBuilder()).
  engine::SceneBuilder builder;
  std::vector<std::pair<std::string, std::string>> settings;
  // A folder to use instead of a new temporary one (kept afterwards).
  std::filesystem::path dataDir;
  // The calendar at boot (as `--now`); unset: the system clock.
  std::optional<engine::WallClock::TimePoint> now = std::nullopt;
};

// Boots the game headless, on the virtual clock, in a temporary data folder that is removed
// afterwards (set AC_KEEP_TEST_DATA to keep it). Taps, keys and waits go through the same
// paths as scenario commands, so what a test does a scenario can do too.
class GameHarness {
 public:
  explicit GameHarness(HarnessOptions options = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  engine::Engine& engine() { return session_->engine(); }
  engine::Session& session() { return *session_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // --- playing
  void Frames(int frames = 1);
  void Wait(double seconds);
  // Taps the first active control named `name` (overlay first, then the shown panels, top
  // first); false when there is none or it is off the screen.
  bool Tap(std::string_view name);
  void TapAt(engine::Vec2 screenPoint);
  void Key(engine::Key key);
  void Type(const std::string& utf8);
  // Quits as a player would and starts again on the same data folder.
  void Restart();
  // The first active control named `name`, or null.
  engine::Node* Find(std::string_view name);

  // Plays scenario lines; fails with "harness:line: what differed".
  ::testing::AssertionResult Run(std::string_view scenarioText);
  engine::ScenarioReport RunReport(std::string_view scenarioText);

  // --- the log since this harness started
  bool LogContains(std::string_view fragment) const;
  std::vector<std::string> LogLines() const;
  // What the log file in the data folder holds now.
  std::string LogFileText() const;

 private:
  // Clears the state a game leaves behind in the process, when it ends.
  static void ForgetEarlierGames();

  std::filesystem::path dataDir_;
  bool ownsDataDir_ = false;
  std::unique_ptr<engine::Session> session_;
};

}  // namespace testsupport
