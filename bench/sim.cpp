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
