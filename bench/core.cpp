// Core services on the hot path: an event broadcast and the per-frame timer pass. A counting
// global operator new shows what each iteration allocates.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "game/core/EventCenter.h"
#include "game/core/TimerManager.h"
#include "CountingAllocator.h"

namespace {

using namespace game;

struct Listener {
  long hits = 0;
  void OnUiChange(bool mainOnTop) { hits += mainOnTop ? 1 : 2; }
};

void BM_BroadcastToTenListeners(benchmark::State& state) {
  EventCenter::Reset();
  std::vector<Listener> listeners(10);
  for (auto& l : listeners) EventCenter::AddListener(EventType::UiChange, CallBack(&l, &Listener::OnUiChange));
  EventCenter::Broadcast(EventType::UiChange, true);
  long before = g_allocations.load();
  for (auto _ : state) EventCenter::Broadcast(EventType::UiChange, true);
  state.counters["allocs_per_broadcast"] =
      benchmark::Counter(double(g_allocations.load() - before) / double(state.iterations()));
  benchmark::DoNotOptimize(listeners[0].hits);
  EventCenter::Reset();
}
BENCHMARK(BM_BroadcastToTenListeners);

// 100 timers of every kind, with names as long as the game's ("30秒不可跳过广告" is 24 bytes).
// `firing` makes half of them repeating timers that run out on every pass.
void TimerPass(benchmark::State& state, bool firing) {
  engine::Engine eng{engine::EngineOptions{}};
  auto* timers = eng.scene().AddChild("TimerManager")->AddComponent<TimerManager>();
  long fired = 0;
  for (int i = 0; i < 100; ++i) {
    std::string name = "30秒不可跳过广告-" + std::to_string(i);
    if (firing && i % 2 == 0)
      timers->AddTimerRepeat(name, 0, [&fired] { ++fired; });
    else if (i % 3 == 0)
      timers->AddTimer(name);
    else
      timers->AddTimer(name, 1000, [&fired] { ++fired; });
  }
  timers->Update();  // the scratch lists grow once
  long before = g_allocations.load();
  for (auto _ : state) timers->Update();
  state.counters["allocs_per_pass"] =
      benchmark::Counter(double(g_allocations.load() - before) / double(state.iterations()));
  benchmark::DoNotOptimize(fired);
}

void BM_TimerPass100(benchmark::State& state) { TimerPass(state, false); }
void BM_TimerPass100Firing(benchmark::State& state) { TimerPass(state, true); }
BENCHMARK(BM_TimerPass100);
BENCHMARK(BM_TimerPass100Firing);

}  // namespace
