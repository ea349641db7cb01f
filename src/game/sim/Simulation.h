#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/sim/Persona.h"
#include "game/sim/SimPlayer.h"
#include "game/sim/TableSet.h"

namespace game::sim {

struct SimOptions {
  int players = 1000;
  double hours = 10;
  Persona persona;
  int threads = 0;  // worker processes; 0: every core
  uint64_t seed = 1;
  int samples = 0;               // points of the time series after 0; 0: one per 5 minutes, at most 200
  std::filesystem::path tables;  // sheets laid over the shipped ones; empty: the shipped tables
  std::vector<CellEdit> edits;   // single cells changed on top
  bool progress = true;
};

// The tables of a run have problems (as `--check-data` finds them): nothing was played.
class TableProblems : public std::runtime_error {
 public:
  explicit TableProblems(std::vector<DataProblem> p)
      : std::runtime_error("the design tables have problems"), problems(std::move(p)) {}
  std::vector<DataProblem> problems;
};

// What a report says about its inputs.
struct Provenance {
  std::string tables;  // the folder laid over the shipped tables, or "shipped"
  std::vector<SheetSource> sheets;  // text cleared, hash kept in `hash`
  std::vector<std::string> hashes;
  std::string build;  // version, binary, compiler
};
std::string BuildDescription();

// Everything a run gathered, players in order.
struct SimResults {
  Layout layout;
  int players = 0;
  std::vector<int32_t> samples;   // [player][sample][metric]
  std::vector<float> milestones;  // [player][milestone]
  std::vector<int64_t> flows;     // [item][source], summed over the players
  std::vector<float> milestoneDays;  // [player][milestone]: day of play, -1 when never
  std::vector<int64_t> bucketFlows;  // [bucket][item][source], summed over the players
  std::vector<int64_t> adFlows;      // [bucket][placement][item], summed over the players
  Provenance provenance;
  double wallSeconds = 0;
  int workers = 1;
};

// The seed of player `index` of a run: independent of how players are spread over workers.
uint64_t PlayerSeed(uint64_t runSeed, uint64_t index);

// Runs the players in `workers` processes (each its own game rules) and gathers their results.
SimResults RunSimulation(const SimOptions& options);

}  // namespace game::sim
