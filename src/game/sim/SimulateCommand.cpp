#include "game/sim/SimulateCommand.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "engine/Paths.h"
#include "game/sim/Report.h"
#include "game/sim/Simulation.h"

namespace game::sim {

bool IsSimulateCommand(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--simulate") == 0) return true;
  return false;
}

int RunSimulateCommand(int argc, char** argv) {
  CLI::App cli{
      "Ad Collector economy simulator: simulated players play the game's rules and tables on simulated time",
      "adcollector --simulate"};
  bool simulate = false;
  SimOptions o;
  std::string persona = "casual";
  std::string out;
  bool quiet = false;
  cli.add_flag("--simulate", simulate, "Run the economy simulator instead of the game");
  cli.add_option("--players", o.players, "Number of simulated players (default 1000)")
      ->check(CLI::Range(1, 10000000));
  cli.add_option("--hours", o.hours, "Hours of play per player (default 10)")
      ->check(CLI::Range(0.01, 100000.0));
  cli.add_option("--persona", persona, "casual, regular, grinder or a persona TOML file (default casual)");
  cli.add_option("--threads", o.threads, "Worker processes (default: every core)")
      ->check(CLI::Range(0, 4096));
  cli.add_option("--seed", o.seed, "Seed of the run (default 1); the same seed gives the same report");
  cli.add_option("--samples", o.samples,
                 "Points of the time series (default: one per 5 minutes, at most 200)")
      ->check(CLI::Range(1, 2000));
  cli.add_option("--tables", o.tables, "A folder of design tables to play instead of the shipped ones");
  cli.add_option("--out", out, "Folder for the report (created)")->required();
  cli.add_flag("--quiet", quiet, "No progress bar and no summary on the terminal");
  std::string assets;
  cli.add_option("--assets", assets,
                 "Read the game's data (assets/ and config/: the shipped tables and personas) from DIR")
      ->type_name("DIR");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e) == 0 ? 0 : 2;
  }
  if (std::string error; !engine::Paths::LocateGameData(assets, error)) {
    std::fprintf(stderr, "adcollector: %s\n", error.c_str());
    return 3;
  }
  try {
    o.persona = LoadPersona(persona);
  } catch (const PersonaError& e) {
    std::fprintf(stderr, "adcollector: persona: %s\n", e.what());
    return 2;
  }
  if (!o.tables.empty() && !std::filesystem::is_directory(o.tables)) {
    std::fprintf(stderr, "adcollector: --tables: no folder %s\n", o.tables.string().c_str());
    return 2;
  }
  o.progress = !quiet && isatty(STDERR_FILENO);
  try {
    SimResults r = RunSimulation(o);
    std::string summary = WriteReport(r, o, out);
    if (!quiet) std::cout << summary;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "adcollector: simulation: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace game::sim
