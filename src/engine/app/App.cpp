#include "engine/app/App.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <limits>
#include <random>
#include <thread>

#include "BuildInfo.h"
#include "engine/Engine.h"
#include "engine/FrameStats.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/app/BrowserLoop.h"
#include "engine/app/DataFolder.h"
#include "engine/platform/DriverPreload.h"
#include "engine/platform/Window.h"
#include "engine/resources/Prefab.h"
#include "engine/runner/ScenarioCommands.h"
#include "engine/runner/ScenarioParser.h"
#include "engine/runner/ScenarioRunner.h"
#include "engine/settings/Settings.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/RegisterUi.h"

namespace engine {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;
extern "C" void OnInterrupt(int) { g_interrupted = 1; }

// The signals that end a game as a quit does, with its save: an interrupt, a kill, a closed
// terminal or a logout (HUP), a quit key (QUIT, which would otherwise dump core unsaved).
constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Keeps a loop at 60 frames a second when nothing else (vsync) does.
class FramePacer {
 public:
  void Wait() {
    using namespace std::chrono;
    auto step = duration_cast<steady_clock::duration>(duration<double>(Engine::kFrameStep));
    auto now = steady_clock::now();
    if (next_ == steady_clock::time_point{} || now - next_ > milliseconds(100)) next_ = now;
    next_ += step;
    // A frame's spare time, now and then, hands the free pages between the heap's live blocks
    // back to the system: pictures and textures of every size come and go with the ads, and
    // glibc would otherwise keep the holes they leave for as long as the game runs.
    if (next_ - now > milliseconds(6) && now - lastTrim_ > seconds(2)) {
      lastTrim_ = now;
      ReturnFreeMemory();
    }
#ifndef __EMSCRIPTEN__  // in a page the browser's display frames pace the game
    if (next_ > steady_clock::now()) std::this_thread::sleep_until(next_);
#endif
  }

 private:
  std::chrono::steady_clock::time_point next_{};
  std::chrono::steady_clock::time_point lastTrim_{};
};

}  // namespace

bool ParseSize(const std::string& text, Vec2i& out) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  out = {w, h};
  return true;
}

bool EmptyDataFolder(const std::filesystem::path& dir, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path abs = fs::weakly_canonical(fs::absolute(dir, ec), ec);
  if (abs.empty()) {
    error = fmt::format("refusing to empty {}: not a folder name", dir.string());
    return false;
  }
  if (!fs::exists(abs, ec)) return true;
  if (!fs::is_directory(abs, ec)) {
    error = fmt::format("{} is not a folder", abs.string());
    return false;
  }
  // Only a folder the game made (its mark is there) or one holding nothing of anyone's is emptied:
  // a mistyped --data-dir must never cost a home folder.
  bool empty = true;
  for (auto it = fs::directory_iterator(abs, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name != data_folder::kLockFile && name != data_folder::kMarkerFile) empty = false;
  }
  if (!empty && !data_folder::IsMarked(abs)) {
    error = fmt::format(
        "refusing to empty {}: it is not a data folder the game made (no {} in it); --fresh only empties "
        "those",
        abs.string(), data_folder::kMarkerFile);
    return false;
  }
  for (auto it = fs::directory_iterator(abs, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name == data_folder::kLockFile || name == data_folder::kMarkerFile) continue;
    std::error_code removeEc;
    fs::remove_all(it->path(), removeEc);
    if (removeEc) {
      ec = removeEc;
      break;
    }
  }
  if (ec) {
    error = fmt::format("cannot empty {}: {}", abs.string(), ec.message());
    return false;
  }
  return true;
}

bool ParseCount(const std::string& text, uint64_t max, uint64_t& out) {
  if (text.empty() || text.size() > 20) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    uint64_t digit = uint64_t(c - '0');
    if (v > (max - digit) / 10) return false;
    v = v * 10 + digit;
  }
  out = v;
  return true;
}

App::App() = default;
App::~App() = default;

void App::AddOption(Option option) { extra_.push_back(std::move(option)); }

void App::AddEndCheck(std::function<int(int)> check) { endChecks_.push_back(std::move(check)); }

// What one run of the program holds between its steps. The members are in the order they come
// to life and go in the reverse: the window and its pacer first, the command line last (the
// options later layers added are read from it up to the end).
struct App::RunState {
  CLI::App cli{"Ad Collector: a casual game about watching and closing advertisements.", "adcollector"};
  std::string screen, window, seedText, framesText;
  CLI::Option* dataDirOpt = nullptr;
  CLI::Option* seedOpt = nullptr;
  CLI::Option* framesOpt = nullptr;
  // Storage for the options later layers add; deques keep the addresses CLI11 holds.
  std::deque<std::string> extraValues;
  std::deque<bool> extraFlags;
  std::vector<std::pair<CLI::Option*, std::string*>> extraOpts;
  std::optional<WallClock::TimePoint> now;
  SessionOptions session;
  std::vector<std::string> setWarnings;  // written to the log once it is open
  std::unique_ptr<DriverPreload> preload;
  SceneBuilder builder;
  bool prefabShown = false;
  // The window outlives the session: Finish() ends the session before the run state goes.
  std::unique_ptr<Window> win;
  FramePacer pacer;
};

namespace {
int Usage(const std::string& message) {
  fmt::print(stderr, "adcollector: {}\n", message);
  return int(kExitUsage);
}
}  // namespace

int App::Run(int argc, char** argv) {
  RunState run;
  if (auto rc = ParseCommandLine(argc, argv, run)) return *rc;

  // The log file keeps every line; the console stays quiet unless asked.
  Log::SetConsoleLevel(options_.verbose ? LogLevel::Debug : LogLevel::Warning);

  if (options_.listCommands) {
    fmt::print("{}", ScenarioCommands::Global().Markdown());
    return kExitOk;
  }

  // The game's data is found before anything reads it: a missing or incomplete folder ends the
  // start here, naming where it was looked for, rather than as a screen with nothing on it.
  if (std::string error; !Paths::LocateGameData(options_.assets, error)) {
    fmt::print(stderr, "adcollector: {}\n", error);
    return kExitCannotStart;
  }

  if (auto rc = ReadSessionOptions(run)) return *rc;

  // A window's libraries load on a thread of their own from here on, while the data folder is
  // opened and the display server asked for the window.
  if (!options_.headless) run.preload = std::make_unique<DriverPreload>(DriverPreload::WillUseMesaHere());

  if (auto rc = LockDataFolder()) return *rc;
  if (auto rc = PrepareSession(run)) return *rc;
  if (auto rc = RunExtras(run, Option::When::BeforeBoot)) return Finish(*rc);
  if (auto rc = OpenWindowOrRunHeadless(run)) return Finish(*rc);

  try {
    session_->Boot();
  } catch (const std::exception& e) {
    fmt::print(stderr, "adcollector: {}\n", e.what());
    return Finish(kExitCannotStart);
  }
  if (!options_.showPrefab.empty() && !run.prefabShown) {
    fmt::print(stderr, "adcollector: --show-prefab: cannot load the prefab \"{}\"\n", options_.showPrefab);
    return Finish(kExitFailed);
  }
  if (auto rc = RunExtras(run, Option::When::AfterBoot)) return Finish(*rc);
  return Finish(Play());
}

std::optional<int> App::ParseCommandLine(int argc, char** argv, RunState& run) {
  AppOptions& o = options_;
  CLI::App& cli = run.cli;
  cli.set_version_flag("--version", build::kVersion);
  cli.add_flag("--headless", o.headless, "Run without a window, on the virtual clock");
  cli.add_option("--script", o.script, "Play the scenario FILE; exit 0 when every expectation holds")
      ->type_name("FILE");
  cli.add_option("--frames", run.framesText, "Run N frames (after the scenario, if any) and exit")
      ->type_name("N");
  cli.add_option("--screenshot", o.screenshot, "Write the last frame as a PNG file")->type_name("FILE");
  run.dataDirOpt = cli.add_option("--data-dir", o.dataDir,
                 "Keep preferences, saves and logs in DIR (default: " + Paths::DefaultDataDir().string() +
                     ", with your settings.toml in " + Paths::DefaultUserConfigDir().string() + ")")
      ->type_name("DIR");
  cli.add_option("--assets", o.assets,
                 std::string("Read the game's data (assets/ and config/) from DIR instead of the installed or built "
                             "copy (also ") +
                     Paths::kAssetsVariable + ")")
      ->type_name("DIR");
  cli.add_flag("--fresh", o.fresh, "Empty the data folder first (needs --data-dir; for tests)");
  cli.add_option("--screen", run.screen, "The logical screen the game sees (default 1080x1920)")
      ->type_name("WxH");
  cli.add_option(
         "--window", run.window,
         "The window's size on the desktop (default: half the logical screen, larger on a scaled display)")
      ->type_name("WxH");
  run.seedOpt = cli.add_option("--seed", run.seedText, "Seed of the game's random numbers (default: random)")
                      ->type_name("N");
  cli.add_option(
         "--now", o.now,
         "Start the calendar at this local time, \"YYYY-MM-DD HH:MM[:SS]\" (default: the system clock)")
      ->type_name("TIME");
  run.framesOpt = cli.get_option("--frames");
  cli.add_option("--set", o.settings, "Override a setting (repeatable)")
      ->type_name("SECTION.KEY=VALUE")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  cli.add_option("--show-prefab", o.showPrefab, "Show one prefab alone (with --screenshot: write it)")
      ->type_name("PATH");
  cli.add_flag("--list-commands", o.listCommands, "Print the scenario commands as a Markdown table");
  cli.add_option(
         "--frame-log", o.frameLog,
         "Write one line per frame to FILE: time, frame, logic, layout, draw and present (F3 shows them)")
      ->type_name("FILE");
  cli.add_flag("--verbose", o.verbose, "Show every log line on the console, not only warnings and errors");

  for (auto& x : extra_) {
    if (x.takesValue) {
      std::string* value = &run.extraValues.emplace_back();
      run.extraOpts.emplace_back(cli.add_option(x.name, *value, x.help), value);
    } else {
      run.extraOpts.emplace_back(cli.add_flag(x.name, run.extraFlags.emplace_back(), x.help), nullptr);
    }
  }

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int rc = cli.exit(e);
    return rc == 0 ? kExitOk : kExitUsage;
  }
  if (!run.screen.empty() && !ParseSize(run.screen, o.screen))
    return Usage("--screen wants WxH, for example 720x1280");
  if (!run.window.empty() && !ParseSize(run.window, o.window))
    return Usage("--window wants WxH, for example 540x960");
  uint64_t number = 0;
  if (*run.framesOpt) {
    if (!ParseCount(run.framesText, uint64_t(std::numeric_limits<int>::max()), number))
      return Usage(fmt::format("--frames wants a number of frames from 0 to {}, not \"{}\"",
                               std::numeric_limits<int>::max(), run.framesText));
    o.frames = int(number);
  }
  if (*run.seedOpt) {
    if (!ParseCount(run.seedText, std::numeric_limits<uint64_t>::max(), number))
      return Usage(fmt::format("--seed wants a whole number from 0 to {}, not \"{}\"",
                               std::numeric_limits<uint64_t>::max(), run.seedText));
    o.seed = number;
  }
  if (!o.now.empty()) {
    WallClock::TimePoint at;
    std::string why;
    if (!WallClock::ParseLocal(o.now, at, &why)) return Usage(fmt::format("--now wants {}, not \"{}\"", why, o.now));
    run.now = at;
  }
  // An empty name would quietly mean the default folder (and with --fresh, empty the player's own).
  if (*run.dataDirOpt && o.dataDir.empty()) return Usage("--data-dir wants a folder name, not an empty text");
  if (o.fresh && o.dataDir.empty()) return Usage("--fresh empties the data folder and so needs --data-dir");
  if (!o.script.empty()) {
    std::string error;
    if (!CheckScenarioFile(o.script, error)) return Usage(error);
  }
  return std::nullopt;
}

std::optional<int> App::ReadSessionOptions(RunState& run) {
  const AppOptions& o = options_;
  SessionOptions& so = run.session;
  so.headless = o.headless;
  so.screen = o.screen;
  so.dataDir = o.dataDir;
  so.seed = o.seed ? *o.seed : std::random_device{}();
  so.seedGiven = o.seed.has_value();
  so.now = run.now;
  for (auto& s : o.settings) {
    size_t eq = s.find('=');
    size_t dot = s.find('.');
    bool good = eq != std::string::npos && dot != std::string::npos && dot > 0 && dot + 1 < eq;
    for (size_t i = 0; good && i < eq; ++i)
      good = std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' || s[i] == '-' ||
             (s[i] == '.' && s[i + 1] != '.');
    if (!good) return Usage(fmt::format("--set wants section.key=value, not \"{}\"", s));
    std::string path = s.substr(0, eq), value = s.substr(eq + 1);
    if (std::string why = Settings::CheckValue(path, value); !why.empty()) return Usage("--set: " + why);
    if (std::string warning = Settings::UnknownWarning(path); !warning.empty()) {
      fmt::print(stderr, "adcollector: warning: --set {}\n", warning);
      run.setWarnings.push_back("--set " + warning);
    }
    so.settings.emplace_back(path, value);
  }
  return std::nullopt;
}

// One game per data folder: the lock is taken before anything in the folder is touched, so a
// second copy (even with --fresh) changes nothing of the first one's.
std::optional<int> App::LockDataFolder() {
  const AppOptions& o = options_;
  std::filesystem::path dir = o.dataDir.empty() ? Paths::DefaultDataDir() : o.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string error;
  const bool hadLockFile = std::filesystem::exists(dir / data_folder::kLockFile, ec);
  if (ec)
    error = fmt::format("cannot use data folder {}: {}", dir.string(), ec.message());
  else
    folderLock_ = data_folder::Lock::Acquire(dir, error);
  if (folderLock_ && o.fresh && !EmptyDataFolder(dir, error)) {
    // A refused folder is left as it was found.
    if (!hadLockFile) std::filesystem::remove(dir / data_folder::kLockFile, ec);
    folderLock_.reset();
  }
  if (!folderLock_) {
    fmt::print(stderr, "adcollector: {}\n", error);
    return kExitCannotStart;
  }
  return std::nullopt;
}

// The scene to build (the game's, or one prefab alone), the frame log, and the session made
// ready: its data folder, log file and settings.
std::optional<int> App::PrepareSession(RunState& run) {
  AppOptions& o = options_;
  // A headless screenshot with nothing else to run is of the first frame.
  if (o.headless && !o.screenshot.empty() && o.script.empty() && o.frames < 0) o.frames = 1;

  run.builder = builder_;
  if (!o.showPrefab.empty()) {
    run.builder = [this, &prefabShown = run.prefabShown](Engine& e) {
      RegisterUiComponents();
      if (registerTypes_) registerTypes_();
      prefabShown = Prefab::Instantiate(options_.showPrefab, e.canvas()) != nullptr;
    };
  }
  if (!o.frameLog.empty()) {
    std::string error;
    FrameStats::Get().Reset();
    if (!FrameStats::Get().OpenLog(o.frameLog, error)) {
      fmt::print(stderr, "adcollector: --frame-log: {}\n", error);
      return kExitCannotStart;
    }
  }
  session_ = std::make_unique<Session>(run.session, run.builder);
  try {
    session_->Prepare();
  } catch (const std::exception& e) {
    fmt::print(stderr, "adcollector: {}\n", e.what());
    session_.reset();
    return kExitCannotStart;
  }

  for (auto& w : run.setWarnings) Log::Warning(w);
  Log::Debug(fmt::format("game data: assets {}, settings {}", Paths::AssetRoot().string(),
                         Paths::ConfigDir().string()));
  return std::nullopt;
}

// The options later layers added that were given, in the order they were added, at `when`.
std::optional<int> App::RunExtras(RunState& run, Option::When when) {
  for (size_t i = 0; i < extra_.size(); ++i) {
    auto [opt, value] = run.extraOpts[i];
    if (extra_[i].when != when || !*opt || !extra_[i].action) continue;
    if (auto rc = extra_[i].action(*this, value ? *value : std::string())) return rc;
  }
  return std::nullopt;
}

// The window (its events each frame, the pacing of what is presented), or the headless loop's
// signals and pacing.
std::optional<int> App::OpenWindowOrRunHeadless(RunState& run) {
  const AppOptions& o = options_;
  FramePacer& pacer = run.pacer;
  // Only a run that nothing else ends keeps real time headless.
  bool freeRunning = o.script.empty() && o.frames < 0;
  if (!o.headless) {
    WindowOptions wo;
    wo.windowSize = o.window;
    wo.logicalSize = o.screen;
    // The settings' title wins (a deployment may rename the window), else the program's own.
    std::string title = Settings::GetString("game.title");
    if (!title.empty())
      wo.title = title;
    else if (!windowTitle_.empty())
      wo.title = windowTitle_;
    if (!windowIcon_.empty())
      for (const char* ext : {".svg", ".png"}) {
        auto file = Paths::AssetRoot() / "Resources" / (windowIcon_ + ext);
        if (std::filesystem::exists(file)) {
          wo.icon = file;
          break;
        }
      }
    std::string why;
    // The font is read and opened while the window and its GL context come up.
    TextEngine::Get().LoadInBackground();
    run.win = Window::Open(wo, &why);
    if (!run.win) {
      fmt::print(stderr, "adcollector: cannot open a window: {} (--headless runs without one)\n", why);
      return kExitCannotStart;
    }
    Log::Debug(run.preload->Wait());
    session_->SetRenderer(&run.win->renderer());
    Window* w = run.win.get();
    // The window's library turns INT and TERM into a quit event; HUP and QUIT are ours.
    g_interrupted = 0;
    std::signal(SIGHUP, OnInterrupt);
    std::signal(SIGQUIT, OnInterrupt);
    // Frames held back until something is visible are not paced: the first one a player sees
    // goes up as soon as it is ready.
    session_->SetFrameHooks([w](Engine& e) {
                              w->PollEvents(e.input());
                              if (g_interrupted) e.RequestQuit();
                            },
                            [&pacer](Engine& e) {
                              if (e.presentedAny()) pacer.Wait();
                            });
  } else {
    g_interrupted = 0;
    for (int sig : kQuitSignals) std::signal(sig, OnInterrupt);
    session_->SetFrameHooks(
        [](Engine& e) {
          if (g_interrupted) e.RequestQuit();
        },
        [&pacer, freeRunning](Engine&) {
          if (freeRunning) pacer.Wait();
        });
  }
  return std::nullopt;
}

int App::Play() {
  const AppOptions& o = options_;
  if (!o.script.empty()) {
    ScenarioRunner runner(*session_);
    ScenarioReport report = runner.RunFile(o.script.string());
    if (!report.ok()) {
      fmt::print(stderr, "{}\n", report.message);
      return report.exitCode;
    }
    Log::Debug(fmt::format("scenario {} passed", o.script.string()));
    if (report.quit) return kExitOk;
  }
  if (o.frames >= 0)
    session_->Frames(o.frames);
  else if (o.script.empty() && !RunFramesInBrowser([this] { return session_->Step(); }))
    while (session_->Step()) {
    }
  return kExitOk;
}

int App::Finish(int code) {
  if (session_ && session_->running() && !options_.screenshot.empty()) {
    std::string error;
    if (!session_->Screenshot(options_.screenshot, error)) {
      fmt::print(stderr, "adcollector: screenshot: {}\n", error);
      if (code == kExitOk) code = kExitFailed;
    }
  }
  // Quits as a player would: every component hears OnApplicationQuit, then the engine goes.
  session_.reset();
  FrameStats::Get().CloseLog();
  for (auto& check : endChecks_) code = check(code);
  folderLock_.reset();
  for (int sig : kQuitSignals) std::signal(sig, SIG_DFL);
  return code;
}

}  // namespace engine
