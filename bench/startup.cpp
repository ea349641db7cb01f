// Start to first frame: the whole game process headless (`adcollector --headless --frames 1`),
// the same boot of the game inside this process, and in a window (run under xvfb-run) the start
// to the first frame a player sees, the game against a bare SDL program presenting one frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/app/Session.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextEngine.h"
#include "game/startup/StartupScene.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The game next to this build's bench folder, or AC_GAME_BINARY.
fs::path GameBinary() {
  if (const char* p = std::getenv("AC_GAME_BINARY")) return p;
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "adcollector";
}

fs::path TempDataDir() {
  std::string tmpl = (fs::temp_directory_path() / "adcollector-bench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return {};
  return tmpl;
}

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
  fs::path game = GameBinary();
  fs::path data = TempDataDir();
  if (!fs::exists(game) || data.empty()) {
    state.SkipWithError(("no game binary at " + game.string()).c_str());
    return;
  }
  std::vector<std::string> args{game.string(), "--headless", "--seed",     "1",
                                "--frames",    "1",          "--data-dir", data.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the game");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not exit 0");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
  fs::remove_all(data);
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SessionBootToFirstFrame(benchmark::State& state) {
  engine::Log::SetConsole(false);
  fs::path data = TempDataDir();
  for (auto _ : state) {
    // Each boot reads its assets as a new process would, not from the last boot's cache.
    state.PauseTiming();
    engine::Resources::ClearCache();
    engine::TextEngine::Get().ClearCache();
    state.ResumeTiming();
    engine::SessionOptions so;
    so.dataDir = data;
    engine::Session session(so, game::BuildStartupScene);
    session.Boot();
    session.Frames(1);
  }
  fs::remove_all(data);
}
BENCHMARK(BM_SessionBootToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

// --- in a window: start to the first frame a player sees, the game against a bare SDL program

namespace {

double SteadyNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs argv, its standard output into `out`; false when it cannot start or fails.
bool RunCapturing(std::vector<std::string> args, std::string& out) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipefd[2];
  if (pipe(pipefd) != 0) return false;
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_adddup2(&io, pipefd[1], 1);
  posix_spawn_file_actions_addclose(&io, pipefd[0]);
  posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  bool started = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&io);
  close(pipefd[1]);
  char buf[4096];
  ssize_t n;
  while (started && (n = read(pipefd[0], buf, sizeof buf)) > 0) out.append(buf, size_t(n));
  close(pipefd[0]);
  if (!started) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The end of the first drawn frame of a frame log, on the steady clock; 0 when there is none.
double FirstShownFrame(const fs::path& log) {
  std::FILE* f = std::fopen(log.string().c_str(), "r");
  if (!f) return 0;
  double base = 0, found = 0;
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    if (std::sscanf(line, "# first frame began at %lf", &base) == 1) continue;
    double t, frame, logic, layout, draw, present;
    if (line[0] == '#' ||
        std::sscanf(line, "%lf %lf %lf %lf %lf %lf", &t, &frame, &logic, &layout, &draw, &present) != 6)
      continue;
    if (draw + present > 0) {
      found = base + t + (logic + layout + draw + present) / 1000.0;
      break;
    }
  }
  std::fclose(f);
  return found;
}

bool HaveDisplay() { return std::getenv("DISPLAY") && *std::getenv("DISPLAY"); }

// Seconds from starting the game in a 540x960 window to the end of its first drawn frame; 0 and
// `error` when it fails.
double GameStart(const fs::path& game, const fs::path& data, std::string& error) {
  fs::path log = data / "frames.txt";
  std::string out;
  double start = SteadyNow();
  if (!RunCapturing({game.string(), "--window", "540x960", "--frames", "3", "--seed", "1", "--data-dir",
                     data.string(), "--frame-log", log.string()},
                    out)) {
    error = "the game did not exit 0";
    return 0;
  }
  double shown = FirstShownFrame(log);
  if (shown <= start) {
    error = "no drawn frame in the frame log";
    return 0;
  }
  return shown - start;
}

// The same for the bare SDL program; 0 when it fails.
double BareStart(const fs::path& bare) {
  std::string out;
  double start = SteadyNow();
  double shown = 0;
  if (!RunCapturing({bare.string()}, out) || std::sscanf(out.c_str(), "presented %lf", &shown) != 1) return 0;
  return shown - start;
}

fs::path BareProgram() { return fs::read_symlink("/proc/self/exe").parent_path() / "bare_sdl_window"; }

void BM_WindowStartToFirstShownFrame_Game(benchmark::State& state) {
  fs::path game = GameBinary();
  fs::path data = TempDataDir();
  if (!HaveDisplay() || !fs::exists(game) || data.empty()) {
    state.SkipWithError("needs a display (run under xvfb-run) and the game binary");
    return;
  }
  for (auto _ : state) {
    std::string error;
    double t = GameStart(game, data, error);
    if (t <= 0) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.SetIterationTime(t);
  }
  fs::remove_all(data);
}
BENCHMARK(BM_WindowStartToFirstShownFrame_Game)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

void BM_WindowStartToFirstShownFrame_BareSdl(benchmark::State& state) {
  fs::path bare = BareProgram();
  if (!HaveDisplay() || !fs::exists(bare)) {
    state.SkipWithError("needs a display (run under xvfb-run) and bare_sdl_window");
    return;
  }
  for (auto _ : state) {
    double t = BareStart(bare);
    if (t <= 0) {
      state.SkipWithError("bare_sdl_window failed");
      break;
    }
    state.SetIterationTime(t);
  }
}
BENCHMARK(BM_WindowStartToFirstShownFrame_BareSdl)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

// The two starts in turn, game then bare, so a machine whose speed drifts during the run (a
// shared host) weighs on both alike; the counters are the medians of the pairs, and `ratio` the
// median of each pair's game time over its bare time.
void BM_WindowStartToFirstShownFrame_GameOverBare(benchmark::State& state) {
  fs::path game = GameBinary(), bare = BareProgram();
  fs::path data = TempDataDir();
  if (!HaveDisplay() || !fs::exists(game) || !fs::exists(bare) || data.empty()) {
    state.SkipWithError("needs a display (run under xvfb-run), the game binary and bare_sdl_window");
    return;
  }
  std::vector<double> games, bares, ratios;
  for (auto _ : state) {
    std::string error;
    double g = GameStart(game, data, error);
    double b = BareStart(bare);
    if (g <= 0 || b <= 0) {
      state.SkipWithError(g <= 0 ? error.c_str() : "bare_sdl_window failed");
      break;
    }
    games.push_back(g);
    bares.push_back(b);
    ratios.push_back(g / b);
    state.SetIterationTime(g);
  }
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["game_ms"] = median(games) * 1000;
  state.counters["bare_ms"] = median(bares) * 1000;
  state.counters["ratio"] = median(ratios);
  fs::remove_all(data);
}
BENCHMARK(BM_WindowStartToFirstShownFrame_GameOverBare)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

}  // namespace
