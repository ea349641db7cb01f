#pragma once
#include <filesystem>
#include <string>

#include "game/sim/Simulation.h"

namespace game::sim {

// Percentile p (0-100) of `values` by nearest rank; +infinity stays infinite ("never").
double Percentile(std::vector<double> values, double p);

// Writes series.csv, milestones.csv, flows.csv, summary.txt and the charts (PNG and SVG) into
// `dir` (created); returns the one-page summary. Chart failures are reported in the summary and
// leave the tables written.
std::string WriteReport(const SimResults& results, const SimOptions& options,
                        const std::filesystem::path& dir);

}  // namespace game::sim
