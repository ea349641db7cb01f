// The economy simulator's speed: one worker playing whole players, counted in player-hours of
// play per second of one core (the figure a run over every core multiplies).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Log.h"
#include "game/sim/Persona.h"
#include "game/sim/SimPlayer.h"
#include "game/sim/SimRuntime.h"
#include "game/sim/Simulation.h"

using namespace game::sim;

static void BM_SimulatedPlayerHours(benchmark::State& state) {
  engine::Log::SetConsole(false);
  const double hours = double(state.range(1));
  SimRuntime rt;
  Layout layout = Layout::FromTables(hours, int(hours * 12));
  static const char* kNames[] = {"casual", "regular", "grinder"};
  Persona persona = LoadPersona(kNames[state.range(0)]);
  std::vector<int32_t> samples(size_t(layout.sampleCount * layout.metrics()));
  std::vector<float> milestones(size_t(layout.milestones()));
  std::vector<int64_t> flows(size_t(layout.items() * kSources));
  uint64_t seed = 1;
  for (auto _ : state) {
    SimPlayer player(rt, layout, persona, {samples.data(), milestones.data(), flows.data()});
    player.Play(hours, PlayerSeed(7, seed++));
    benchmark::DoNotOptimize(samples.data());
  }
  state.SetLabel(kNames[state.range(0)]);
  state.counters["player_hours_per_s"] =
      benchmark::Counter(hours * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatedPlayerHours)
    ->Args({0, 10})
    ->Args({1, 10})
    ->Args({2, 10})
    ->Unit(benchmark::kMillisecond);

// A designer's sweep as the command line runs it: the shipped tables and nine values of one cell,
// ten runs of 1000 casual players x 10 hours over every core, report and charts included. Run
// from the checkout (scripts/bench does), where the comparison finds its table folder.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/sim/SimulateCommand.h"

static void RunCommand(benchmark::State& state, std::vector<std::string> args, double runs) {
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("adcollector-bench-sweep-" + std::to_string(getpid()));
  args.insert(args.begin(), {"adcollector", "--simulate", "--players", "1000", "--hours", "10", "--quiet"});
  args.push_back("--out");
  args.push_back(out.string());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  for (auto _ : state) {
    const int code = RunSimulateCommand(int(argv.size()), argv.data());
    if (code != 0) state.SkipWithError("the simulator failed");
  }
  std::filesystem::remove_all(out);
  state.counters["runs"] = runs;
  state.counters["player_hours_per_s"] =
      benchmark::Counter(runs * 1000 * 10 * double(state.iterations()), benchmark::Counter::kIsRate);
}

static void BM_SweepOfTenRuns(benchmark::State& state) {
  RunCommand(state, {"--vary", "Hurdle_时间关卡:1:时间=16..24:1"}, 10);
}
BENCHMARK(BM_SweepOfTenRuns)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

static void BM_CompareOfTwoRuns(benchmark::State& state) {
  RunCommand(state, {"--compare", "shipped", "docs/balance/half-native-essence"}, 2);
}
BENCHMARK(BM_CompareOfTwoRuns)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
