#pragma once

namespace game::sim {

// True when the command line asks for the economy simulator (--simulate anywhere).
bool IsSimulateCommand(int argc, char** argv);
// `adcollector --simulate ...`: runs the simulation and writes its report; the exit code.
int RunSimulateCommand(int argc, char** argv);

}  // namespace game::sim
