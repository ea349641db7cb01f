#pragma once

namespace engine {
class App;
}

namespace game::sim {

// True when the command line asks for the economy simulator (--simulate anywhere), or for a
// check of a folder of design tables (--check-data with --tables).
bool IsSimulateCommand(int argc, char** argv);
// `adcollector --simulate ...`: runs the simulation and writes its report; the exit code (0; 1
// when a run or the report failed or a target is missed; 2 for bad input, nothing played).
// `adcollector --check-data --tables DIR`: prints the folder's problems as --check-data does.
int RunSimulateCommand(int argc, char** argv);
// Lists --simulate in the game's own --help (the command line above is read before the game's).
void AddSimulateHelp(engine::App& app);

}  // namespace game::sim
