/*
 * Turns a command line into simulation runs and one report, or into a check of a single table
 * folder. RunSimulateCommand parses the options, loads persona and targets, and collects what to
 * play in two forms: arms, which are whole SimOptions, and ranges, whose values each become a
 * one-cell edit of the base options. The tables of both are validated before the first call to
 * RunSimulation, so a bad sheet is reported before time is spent on playing. Results then go into
 * a ReportInput, and WriteReport's outcome decides between exit codes 0 and 1.
 */
#include "game/sim/SimulateCommand.h"

#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "engine/Paths.h"
#include "engine/app/App.h"
#include "engine/Log.h"
#include "game/data/DataValidator.h"
#include "game/sim/Report.h"
#include "game/sim/Simulation.h"
#include "game/sim/TableSet.h"
#include "game/sim/Targets.h"

namespace game::sim {
namespace {

// Reads argv directly, before a parser has run, so the caller can choose which parser to use. A
// name matches alone or with its value attached: "--tables" and "--tables=dir" both count, while
// "--tables2" does not, because the character after the name must be '='.
bool HasArg(int argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], name) == 0 ||
        (std::strncmp(argv[i], name, std::strlen(name)) == 0 && argv[i][std::strlen(name)] == '='))
      return true;
  return false;
}

// `--check-data --tables DIR`: the folder laid over the shipped tables, checked as the game
// checks its own.
int RunTableCheck(int argc, char** argv) {
  CLI::App cli{"Checks a folder of design tables laid over the shipped ones", "adcollector --check-data"};
  bool check = false;
  std::string tables;
  cli.add_flag("--check-data", check, "Check the design tables");
  cli.add_option("--tables", tables, "A folder of design tables (only the changed sheets are needed)")->required();
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help by throwing too, and exit() gives 0 for it after printing the text. Its
    // various error codes are folded into 2, the code for bad input.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(tables, ec)) {
    std::fprintf(stderr, "adcollector: --tables: no folder %s\n", tables.c_str());
    return 2;
  }
  engine::Log::SetConsole(false);
  return PrintDataProblems(TableSet::Load(tables).Validate(), std::cout);
}

// "SHEET:ROW:COLUMN=FROM..TO[:STEP]": the cell and its values, or an error message.
struct VaryRange {
  CellEdit cell;
  // The text is what gets written into the cell; the number is the same value for the report's
  // sweep.
  std::vector<std::pair<std::string, double>> values;
};
// Fills out and returns an empty string, or returns the reason the text is refused. "S:7:C=1..5:2"
// leaves ParseCellEdit with the value "1..5:2" and becomes 1, 3, 5 here.
std::string ParseVary(const std::string& text, VaryRange& out) {
  const auto e = ParseCellEdit(text);
  const std::string form = "give SHEET:ROW:COLUMN=FROM..TO or SHEET:ROW:COLUMN=FROM..TO:STEP";
  if (!e) return form;
  out.cell = *e;
  std::string range = e->value, step;
  const size_t dots = range.find("..");
  if (dots == std::string::npos) return form;
  std::string from = range.substr(0, dots), to = range.substr(dots + 2);
  if (size_t colon = to.find(':'); colon != std::string::npos) {
    step = to.substr(colon + 1);
    to = to.substr(0, colon);
  }
  auto number = [](const std::string& s, double& v) {
    char* end = nullptr;
    // strtod stops at the first character it cannot use, so the end pointer must sit on the
    // terminator: "12x" is refused, and so are infinities and NaN.
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == 0 && std::isfinite(v);
  };
  double a = 0, b = 0, d = 0;
  if (!number(from, a) || !number(to, b)) return "FROM and TO must be numbers, not \"" + from + "\" and \"" + to + "\"";
  // Whole is judged by how the numbers are written: 10 is whole, 10.0 and 1e3 are not. It keeps
  // integer cells from being given fractions.
  const bool whole = from.find_first_of(".eE") == std::string::npos && to.find_first_of(".eE") == std::string::npos &&
                     (step.empty() || step.find_first_of(".eE") == std::string::npos);
  if (step.empty()) {
    d = (b - a) / 4;  // five values by default
    // A whole range keeps a whole step of at least 1. For 0..1 a quarter is 0.25, which rounds to
    // 0 and is raised to 1, giving the values 0 and 1.
    if (whole) d = std::max(1.0, std::round(std::abs(d))) * (b < a ? -1 : 1);
  } else if (!number(step, d) || d <= 0) {
    return "STEP must be a number above 0, not \"" + step + "\"";
  }
  // A typed STEP is a size without direction, so a falling range turns it round: 10..4:3 yields
  // 10, 7, 4.
  if (b < a && d > 0 && !step.empty()) d = -d;
  if (d == 0) {
    out.values.emplace_back(from, a);
    return {};
  }
  for (int i = 0;; ++i) {
    const double v = a + i * d;
    // The tolerance keeps an end point that rounding pushed past TO: for 0..0.3:0.1 the fourth
    // value is 0.30000000000000004, and it still counts. Each value is computed from FROM, so
    // errors do not build up.
    if ((d > 0 && v > b + 1e-9 * std::abs(d)) || (d < 0 && v < b - 1e-9 * std::abs(d))) break;
    if (i >= 100) return "more than 100 values: give a larger STEP";
    // Whole values are printed as integers because {:g} keeps six digits and would write 1234567
    // as 1.23457e+06.
    out.values.emplace_back(whole ? fmt::format("{}", std::llround(v)) : fmt::format("{:g}", v), v);
  }
  return {};
}

// The value of a cell in the tables as they stand.
std::string CellValue(const TableSet& set, const CellEdit& e) {
  TableSet probe = TableSet::Load(set.overlay(), {CellEdit{e.sheet, e.row, e.column, "\x01"}});
  const SheetSource* before = set.Find(ResolveSheetName(e.sheet));
  const SheetSource* after = probe.Find(ResolveSheetName(e.sheet));
  if (!before || !after) return "?";
  // The edited text differs from the original at the cell: read the original's field there.
  const std::string& a = before->text;
  const std::string& b = after->text;
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  size_t j = i;
  while (j < a.size() && a[j] != ',' && a[j] != '\n' && a[j] != '\r') ++j;
  return a.substr(i, j - i);
}

// The heading goes to stderr and the list to stdout, so redirecting stdout captures the list
// alone.
void PrintProblems(const std::string& what, const std::vector<DataProblem>& problems) {
  std::fprintf(stderr, "adcollector: %s: the design tables have problems; nothing was played\n", what.c_str());
  PrintDataProblems(problems, std::cout);
}

}  // namespace

bool IsSimulateCommand(int argc, char** argv) {
  if (HasArg(argc, argv, "--simulate")) return true;
  return HasArg(argc, argv, "--check-data") && HasArg(argc, argv, "--tables");
}

void AddSimulateHelp(engine::App& app) {
  engine::App::Option option;
  option.name = "--simulate";
  option.help = "Run the economy simulator instead of the game (see adcollector --simulate --help)";
  option.when = engine::App::Option::When::BeforeBoot;
  option.action = [](engine::App&, const std::string&) -> std::optional<int> { return 2; };  // never reached
  app.AddOption(std::move(option));
}

int RunSimulateCommand(int argc, char** argv) {
  if (!HasArg(argc, argv, "--simulate")) return RunTableCheck(argc, argv);
  CLI::App cli{
      "Ad Collector economy simulator: simulated players play the game's rules and tables on simulated time",
      "adcollector --simulate"};
  bool simulate = false;
  SimOptions o;
  std::string persona = "casual";
  std::string out, targetsFile, milestone = "first gold card";
  std::vector<std::string> compare, vary;
  // Parsed as a signed number so that the range check can refuse a negative seed; the cast to
  // uint64_t below loses nothing after that.
  int64_t seed = 1;
  bool quiet = false;
  cli.add_flag("--simulate", simulate, "Run the economy simulator instead of the game");
  cli.add_option("--players", o.players, "Number of simulated players (default 1000)")
      ->check(CLI::Range(1, 10000000));
  cli.add_option("--hours", o.hours, "Hours of play per player (default 10)")
      ->check(CLI::Range(0.01, 100000.0));
  cli.add_option("--persona", persona, "casual, regular, grinder or a persona TOML file (default casual)");
  cli.add_option("--threads", o.threads, "Worker processes (default: every core)")
      ->check(CLI::Range(0, 4096));
  cli.add_option("--seed", seed, "Seed of the run, 0 or more (default 1); the same seed gives the same report")
      ->check(CLI::Range(int64_t(0), std::numeric_limits<int64_t>::max()));
  cli.add_option("--samples", o.samples,
                 "Points of the time series (default: one per 5 minutes, at most 200)")
      ->check(CLI::Range(1, 2000));
  cli.add_option("--tables", o.tables,
                 "A folder of design tables laid over the shipped ones (only the changed sheets are needed)");
  cli.add_option("--compare", compare,
                 "Two table folders (or \"shipped\") or two personas, played on the same seeds into one report")
      ->expected(2);
  cli.add_option("--vary", vary,
                 "SHEET:ROW:COLUMN=FROM..TO[:STEP]: one run per value of that cell (repeatable; five values "
                 "without STEP)");
  cli.add_option("--targets", targetsFile, "A targets TOML file: pass or miss for each, non-zero exit on a miss");
  cli.add_option("--milestone", milestone, "The milestone a sweep's tornado chart ranks by (default first gold card)");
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
  o.seed = uint64_t(seed);
  // Comes before the persona and the tables because --assets decides where both are read from. A
  // failure has its own exit code, 3.
  if (std::string error; !engine::Paths::LocateGameData(assets, error)) {
    std::fprintf(stderr, "adcollector: %s\n", error.c_str());
    return 3;
  }
  if (!compare.empty() && !vary.empty()) {
    std::fprintf(stderr, "adcollector: --compare and --vary cannot be used together\n");
    return 2;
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
  ReportInput in;
  for (int i = 0; i < argc; ++i) in.command += (i ? " " : "") + std::string(argv[i]);
  in.tornadoMilestone = milestone;
  if (!targetsFile.empty()) try {
      in.targets = LoadTargets(targetsFile);
    } catch (const TargetError& e) {
      std::fprintf(stderr, "adcollector: targets: %s\n", e.what());
      return 2;
    }
  o.progress = !quiet && isatty(STDERR_FILENO);
  // A target on the level series is read at its steps: unless told otherwise, sample there.
  if (o.samples == 0)
    for (const Target& t : in.targets)
      if (!t.series.empty()) {
        // Ten hours read every 30 minutes give 600 / 30 = 20 samples. The count is taken only if
        // it is whole and between 1 and 2000; when several series targets fit, the last one
        // decides.
        const double n = o.hours * 60 / t.everyMinutes;
        if (std::abs(n - std::round(n)) < 1e-6 && n >= 1 && n <= 2000) o.samples = int(std::round(n));
      }

  // The runs: one, two sides of a comparison, or the shipped tables and every value of a sweep.
  std::vector<SimOptions> arms;
  std::vector<std::string> labels;
  std::vector<VaryRange> ranges;
  if (!compare.empty()) {
    for (const std::string& side : compare) {
      // Both sides start as copies of the settled options, so they share seed, player count and
      // samples, and differ only in what the side names.
      SimOptions a = o;
      std::error_code ec;
      if (side == "shipped") {
        a.tables.clear();
        labels.push_back("the shipped tables, persona " + o.persona.name);
      } else if (std::filesystem::is_directory(side, ec)) {
        a.tables = side;
        labels.push_back("tables " + side + ", persona " + o.persona.name);
      } else {
        try {
          a.persona = LoadPersona(side);
        } catch (const PersonaError& e) {
          std::fprintf(stderr, "adcollector: --compare: %s is no table folder, and as a persona: %s\n", side.c_str(),
                       e.what());
          return 2;
        }
        labels.push_back("persona " + a.persona.name + ", tables " + (o.tables.empty() ? "shipped" : o.tables.string()));
      }
      arms.push_back(a);
    }
  } else {
    arms.push_back(o);
    labels.push_back(o.tables.empty() ? "shipped tables" : o.tables.string());
  }
  for (const std::string& v : vary) {
    VaryRange range;
    if (std::string why = ParseVary(v, range); !why.empty()) {
      std::fprintf(stderr, "adcollector: --vary %s: %s\n", v.c_str(), why.c_str());
      return 2;
    }
    ranges.push_back(std::move(range));
  }

  // Every set of tables is checked before anything is played.
  for (size_t a = 0; a < arms.size(); ++a)
    if (auto p = TableSet::Load(arms[a].tables, arms[a].edits).Validate(); !p.empty()) {
      PrintProblems(labels[a], p);
      return 2;
    }
  // Each value is laid on the base tables by itself. Two ranges of 5 and 3 values therefore mean 8
  // checks and later 8 runs, not 15 combinations.
  for (const VaryRange& range : ranges)
    for (auto& [value, x] : range.values) {
      CellEdit e = range.cell;
      // The cell still carries the whole FROM..TO text as its value until this line replaces it.
      e.value = value;
      if (auto p = TableSet::Load(o.tables, {e}).Validate(); !p.empty()) {
        PrintProblems("--vary " + e.Label(), p);
        return 2;
      }
    }

  try {
    std::vector<SimResults> results;
    for (auto& a : arms) results.push_back(RunSimulation(a));
    // Takes pointers into results and arms, so both vectors must have reached their final size; a
    // later push_back could move the elements.
    for (size_t a = 0; a < arms.size(); ++a) in.arms.push_back({labels[a], &results[a], &arms[a]});
    for (const VaryRange& range : ranges) {
      Sweep sw;
      sw.cell = range.cell.sheet + ":" + range.cell.row + ":" + range.cell.column;
      sw.shipped = CellValue(TableSet::Load(o.tables), range.cell);
      for (auto& [value, x] : range.values) {
        SimOptions run = o;
        run.edits = {range.cell};
        run.edits[0].value = value;
        Sweep::Run r{value, x, RunSimulation(run)};
        r.results.samples.clear();  // a sweep keeps only the milestones of each run
        // clear() keeps the capacity, so this is what asks for the memory back before the next
        // run.
        r.results.samples.shrink_to_fit();
        sw.runs.push_back(std::move(r));
      }
      in.sweeps.push_back(std::move(sw));
    }
    ReportOutcome outcome = WriteReport(in, out);
    if (!quiet) std::cout << outcome.summary;
    return outcome.targetsMissed ? 1 : 0;
  } catch (const TableProblems& e) {
    // RunSimulation validates again and throws this when it finds problems. The type derives from
    // std::exception, so its handler must stay above the general one.
    PrintProblems("simulation", e.problems);
    return 2;
  } catch (const ReportError& e) {
    std::fprintf(stderr, "adcollector: report: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "adcollector: simulation: %s\n", e.what());
    return 1;
  }
}

}  // namespace game::sim
