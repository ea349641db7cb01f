#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/sim/Simulation.h"
#include "game/sim/Targets.h"

namespace game::sim {

// Percentile p (0-100) of `values` by nearest rank; +infinity stays infinite ("never").
double Percentile(std::vector<double> values, double p);
// The 95 % interval of that percentile over resamplings of the players (bootstrap, every
// resampling counted: the chance that the resampled percentile falls at or below each value is
// a binomial tail, so no random draws are needed). Either end may be infinite ("never").
std::pair<double, double> PercentileInterval(std::vector<double> values, double p);

// Minutes of play to milestone `m` per player (+infinity: never).
std::vector<double> MilestoneMinutes(const SimResults& r, int m);
// The milestone of that name, -1 when there is none.
int FindMilestone(const Layout& L, const std::string& name);

// A report's output could not be written (a full disk, a read-only folder).
class ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One run of a report: its label ("A", "B", or the tables' folder) and what it played.
struct Arm {
  std::string label;
  const SimResults* results = nullptr;
  const SimOptions* options = nullptr;
};

// The runs of one swept cell, each with the cell at one value (the others as shipped).
struct Sweep {
  std::string cell;     // "Drop_原生掉落池:6:概率区间右"
  std::string shipped;  // the cell's value in the tables before the change
  struct Run {
    std::string value;
    double x = 0;
    SimResults results;  // its milestones (the series are not kept)
  };
  std::vector<Run> runs;
};

struct ReportInput {
  std::vector<Arm> arms;  // one run, or the two of a comparison (A first)
  std::vector<Sweep> sweeps;
  std::vector<Target> targets;
  std::string tornadoMilestone = "first gold card";
  std::string command;  // the command line, for the record
};

struct ReportOutcome {
  std::string summary;  // the one page printed at the end
  bool targetsMissed = false;
};

// Writes the report into `dir` (created): report.html (everything on one page, the charts
// inline), summary.txt, the tables as CSV and the charts as PNG and SVG. Throws ReportError
// when a file cannot be written whole; a chart library that cannot be loaded is said in the
// summary and leaves the tables written.
ReportOutcome WriteReport(const ReportInput& input, const std::filesystem::path& dir);
// A report of one run.
std::string WriteReport(const SimResults& results, const SimOptions& options, const std::filesystem::path& dir);

}  // namespace game::sim
