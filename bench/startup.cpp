// Start to first rendered frame: the whole game process (`adcollector --headless --frames 1`),
// and the same boot of the game's scene inside this process, without the process around it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/app/Session.h"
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
