#pragma once
#include <filesystem>
#include <memory>

#include "engine/Clock.h"

namespace engine {
class Engine;
}

namespace game {
class GameDataManager;
}

namespace game::sim {

class TableSet;

// The game's clock for a simulated player: it moves only when the simulator says so.
class SimClock : public engine::Clock {
 public:
  double BeginFrame(double) override { return time_; }
  void Set(double t) {
    delta_ = t - time_;
    time_ = t;
  }
};

// The game's rules without a window: a headless engine whose scene holds the managers the rules
// talk to (timers, action counters, skills, levels, the ad manager, the tables), no screens. One
// per process: the rules live in the game's singletons, so each worker process builds its own.
class SimRuntime {
 public:
  // Plays the shipped tables, or `tables` (the task table included).
  SimRuntime();
  explicit SimRuntime(const TableSet& tables);
  ~SimRuntime();
  SimRuntime(const SimRuntime&) = delete;
  SimRuntime& operator=(const SimRuntime&) = delete;

  SimClock& clock() { return clock_; }
  // Starts a new player: an empty record, no skill effects, no timers, the game's generator
  // seeded with `seed`, the clock at 0.
  void NewPlayer(uint64_t seed);
  // The player's calendar day, counted from the first day of play (the daily tasks read it).
  void SetDay(int day) { day_ = day; }
  int day() const { return day_; }

 private:
  std::unique_ptr<TableSet> set_;  // the tables' texts, kept as long as their loader
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<GameDataManager> tables_;
  SimClock clock_;
  engine::Clock* previousClock_ = nullptr;
  int day_ = 0;
};

}  // namespace game::sim
