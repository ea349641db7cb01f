#pragma once
#include <iosfwd>
#include <vector>

#include "game/data/DataRow.h"
#include "game/data/TableAssetLoader.h"

namespace game {

// Checks every design table: the header and cell types (as read), the texts the game parses,
// every reference between tables, the level and experience sequences, the experience item, the
// weighted intervals and the uniqueness of placement ids and sub-types. One problem per fault.
std::vector<DataProblem> ValidateTables(const TableAssetLoader& loader);

// `adcollector --check-data`: reads the shipped tables, prints one line per problem and returns
// the process exit code (0, printing nothing, when there is none; 1 otherwise).
int RunDataCheck(std::ostream& out);
// Prints problems as `--check-data` does (one line each, then their count); the exit code.
int PrintDataProblems(const std::vector<DataProblem>& problems, std::ostream& out);

}  // namespace game
