#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/sim/Persona.h"
#include "game/sim/SimPlayer.h"

namespace game::sim {

struct SimOptions {
  int players = 1000;
  double hours = 10;
  Persona persona;
  int threads = 0;  // worker processes; 0: every core
  uint64_t seed = 1;
  int samples = 0;               // points of the time series after 0; 0: one per 5 minutes, at most 200
  std::filesystem::path tables;  // empty: the shipped tables
  bool progress = true;
};

// Everything a run gathered, players in order.
struct SimResults {
  Layout layout;
  int players = 0;
  std::vector<int32_t> samples;   // [player][sample][metric]
  std::vector<float> milestones;  // [player][milestone]
  std::vector<int64_t> flows;     // [item][source], summed over the players
  double wallSeconds = 0;
  int workers = 1;
};

// The seed of player `index` of a run: independent of how players are spread over workers.
uint64_t PlayerSeed(uint64_t runSeed, uint64_t index);

// Runs the players in `workers` processes (each its own game rules) and gathers their results.
SimResults RunSimulation(const SimOptions& options);

}  // namespace game::sim
