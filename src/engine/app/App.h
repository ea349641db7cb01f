#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/app/Session.h"

namespace engine {

namespace data_folder {
class Lock;
}

// What the command line asked for.
struct AppOptions {
  bool headless = false;
  std::filesystem::path script;
  int frames = -1;  // -1: run until the game quits (or the script ends)
  std::filesystem::path screenshot;
  std::filesystem::path frameLog;  // one line per frame
  std::filesystem::path dataDir;  // empty: Paths::DefaultDataDir()
  std::filesystem::path assets;   // empty: found from the program's place (Paths)
  bool fresh = false;
  Vec2i screen{1080, 1920};
  Vec2i window{0, 0};  // 0: sized for the display
  std::optional<uint64_t> seed;       // none: a random seed, logged so a run can be repeated
  std::string now;                    // "YYYY-MM-DD HH:MM[:SS]": the calendar fixed there; empty: the system's
  std::vector<std::string> settings;  // "section.key=value"
  std::string showPrefab;
  bool listCommands = false;
  bool verbose = false;  // debug lines on the console too
};

// The program: reads the command line, sets up the paths and the log, creates the engine and
// the game's scene, then runs frames in a window (real clock, 60 fps) or headless (virtual
// clock, a scenario or a number of frames), and quits as a player would.
class App {
 public:
  App();
  ~App();

  // The game's objects; without one the scene stays empty.
  void SetSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
  // Registers the component types the game's prefabs name (its panel classes), for
  // --show-prefab, which builds no scene. The engine's UI controls are always registered.
  void SetTypeRegistration(std::function<void()> registerTypes) { registerTypes_ = std::move(registerTypes); }

  // An option a later layer adds (for instance `--check-data`). Its action runs when the
  // option was given; a returned exit code ends the program with it.
  struct Option {
    enum class When {
      BeforeBoot,  // the paths and the log are set; there is no engine yet
      AfterBoot,   // the engine and the scene are built; no frame has run
    };
    std::string name;  // "--check-data"
    std::string help;
    bool takesValue = false;
    When when = When::AfterBoot;
    std::function<std::optional<int>(App& app, const std::string& value)> action;
  };
  void AddOption(Option option);
  // The window's title and its icon (a sprite path below Resources/, SVG or PNG).
  void SetWindowLook(std::string title, std::string iconResource) {
    windowTitle_ = std::move(title);
    windowIcon_ = std::move(iconResource);
  }
  // Runs after the game has quit (its last saves made); returns the exit code to use instead of
  // the one given, so a layer can say the run ended badly (for instance without saving).
  void AddEndCheck(std::function<int(int code)> check);

  // Parses and runs; returns the process exit code (see ExitCode).
  int Run(int argc, char** argv);

  const AppOptions& options() const { return options_; }
  // The running session (null before boot and after quit).
  Session* session() { return session_.get(); }

 private:
  // The steps of Run, in their order; each answers an exit code when the run ends there.
  struct RunState;
  std::optional<int> ParseCommandLine(int argc, char** argv, RunState& run);
  std::optional<int> ReadSessionOptions(RunState& run);
  std::optional<int> LockDataFolder();
  std::optional<int> PrepareSession(RunState& run);
  std::optional<int> RunExtras(RunState& run, Option::When when);
  std::optional<int> OpenWindowOrRunHeadless(RunState& run);
  int Play();
  int Finish(int code);

  AppOptions options_;
  SceneBuilder builder_;
  std::function<void()> registerTypes_;
  std::vector<Option> extra_;
  std::string windowTitle_, windowIcon_;
  std::vector<std::function<int(int)>> endChecks_;
  std::unique_ptr<Session> session_;
  std::shared_ptr<data_folder::Lock> folderLock_;
};

// Parses "WxH" with both sides from 1 to 16384.
bool ParseSize(const std::string& text, Vec2i& out);
// Empties `dir` (keeping the folder itself, its lock file and the game's mark). Refuses any folder
// that holds something and lacks the mark the game writes into the data folders it makes.
bool EmptyDataFolder(const std::filesystem::path& dir, std::string& error);
// Parses a plain decimal number from 0 to `max` (digits only: no sign, no spaces, not empty).
bool ParseCount(const std::string& text, uint64_t max, uint64_t& out);

}  // namespace engine
