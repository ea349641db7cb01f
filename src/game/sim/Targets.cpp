/*
 * Turns the TOML text of pacing goals into Target records and judges one run against them. Parsing
 * is strict: the first fault throws TargetError, so a list that comes back has passed the checks
 * here, and CheckTargets leans on them, above all on a step greater than zero. Checking gives one
 * result per target, in the same order, from either the times to a milestone or the level at each
 * step of a series. Results point into the caller's target vector, which must outlive them and not
 * be reallocated.
 */
#include "game/sim/Targets.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "game/sim/Report.h"
#include "game/sim/Simulation.h"

namespace game::sim {
namespace {

// Indexes count from 0 and messages from 1, so index 0 is reported as "target 1".
[[noreturn]] void Fail(const std::string& source, size_t index, const std::string& why) {
  throw TargetError(fmt::format("{}: target {}: {}", source, index + 1, why));
}

// An infinite time stands for a milestone not reached, which an ordinary number format would print
// as "inf".
std::string MinutesText(double m) { return std::isinf(m) ? "never" : fmt::format("{:.1f} min", m); }

}  // namespace

namespace {
using E = TargetStatus;
constexpr engine::EnumName<E> kStatusNames[] = {AC_TARGET_STATUSES(AC_ENUM_LABEL)};
}  // namespace

// A value without a label reads as "not checked". Returning data() needs a name that ends with its
// terminator, as the whole literals in AC_TARGET_STATUSES do.
const char* StatusName(TargetStatus s) {
  const std::string_view name = engine::NameIn<E>(kStatusNames, s);
  return name.empty() ? "not checked" : name.data();
}

std::vector<Target> ParseTargets(const std::string& text, const std::string& source) {
  toml::table root;
  try {
    root = toml::parse(text, source);
  } catch (const toml::parse_error& e) {
    throw TargetError(fmt::format("{}:{}: {}", source, e.source().begin.line, e.description()));
  }
  // Refusing other root keys makes a misspelt [[targets]] an error instead of a goal that is
  // silently left out.
  for (auto& [key, node] : root)
    if (key.str() != "target") throw TargetError(source + ": " + std::string(key.str()) + ": unknown key");
  // The pointer is null both when the key is absent and when it is a single [target] table, so
  // both end in the same message. An empty array passes and gives an empty list.
  const toml::array* list = root["target"].as_array();
  if (!list) throw TargetError(source + ": no [[target]] in the file");
  static const std::set<std::string> kKnown = {"name",    "persona",       "milestone",     "percentile",
                                               "max_minutes", "max_hours", "series", "rises_every_minutes",
                                               "until_minutes"};
  std::vector<Target> out;
  for (size_t i = 0; i < list->size(); ++i) {
    const toml::table* t = (*list)[i].as_table();
    if (!t) Fail(source, i, "must be a table");
    for (auto& [key, node] : *t)
      if (!kKnown.contains(std::string(key.str()))) Fail(source, i, std::string(key.str()) + ": unknown key");
    Target g;
    // Both readers leave the field alone when its key is absent, so the defaults in Target hold:
    // no percentile means 50.
    auto text = [&](const char* k, std::string& field) {
      if (auto v = (*t)[k]) {
        if (!v.is_string()) Fail(source, i, std::string(k) + ": must be a text");
        field = *v.value<std::string>();
      }
    };
    auto number = [&](const char* k, double& field, double min, double max) {
      if (auto v = (*t)[k]) {
        if (!v.is_number()) Fail(source, i, std::string(k) + ": must be a number");
        const double d = *v.value<double>();
        // The range test is negated so that nan, which TOML allows as a number, fails it too.
        if (!(d >= min && d <= max)) Fail(source, i, fmt::format("{}: must be from {} to {}, not {}", k, min, max, d));
        field = d;
      }
    };
    text("name", g.name);
    text("persona", g.persona);
    text("milestone", g.milestone);
    text("series", g.series);
    number("percentile", g.percentile, 0, 100);
    double hours = 0;
    number("max_minutes", g.maxMinutes, 0, 1e9);
    number("max_hours", hours, 0, 1e7);
    // Hours win when both bounds are given: max_hours = 2 gives 120 minutes whatever max_minutes
    // says. Zero hours leave max_minutes as it was.
    if (hours > 0) g.maxMinutes = hours * 60;
    number("rises_every_minutes", g.everyMinutes, 0.1, 1e6);
    number("until_minutes", g.untilMinutes, 0.1, 1e9);
    // The two are equally empty when both or neither are given, and both cases are refused.
    if (g.milestone.empty() == g.series.empty()) Fail(source, i, "needs a milestone or a series (one of them)");
    // A bound of 0 is within the range above but cannot be told from an absent one, so it is
    // refused here.
    if (!g.milestone.empty() && !(g.maxMinutes > 0)) Fail(source, i, "a milestone needs max_minutes or max_hours");
    if (!g.series.empty()) {
      if (g.series != "level") Fail(source, i, "series: only \"level\" can be checked, not " + g.series);
      // This guarantees that the step loops in CheckTargets move forward and compare at least one
      // pair of levels.
      if (!(g.everyMinutes > 0) || !(g.untilMinutes >= g.everyMinutes))
        Fail(source, i, "a series needs rises_every_minutes and until_minutes (at least one step)");
    }
    if (g.name.empty()) g.name = g.milestone.empty() ? "level rises" : g.milestone;
    out.push_back(std::move(g));
  }
  return out;
}

std::vector<Target> LoadTargets(const std::string& file) {
  std::error_code ec;
  // With the error_code argument a failing file system query returns false instead of throwing its
  // own exception, so it ends in a TargetError as well.
  if (!std::filesystem::is_regular_file(file, ec)) throw TargetError("no targets file " + file);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TargetError("cannot read the targets file " + file);
  std::stringstream s;
  s << in.rdbuf();
  return ParseTargets(s.str(), file);
}

// A result starts as NotChecked, so the branches that only write a note leave the target neither
// passed nor missed.
std::vector<TargetResult> CheckTargets(const std::vector<Target>& targets, const SimResults& r,
                                       const SimOptions& o) {
  std::vector<TargetResult> out;
  const Layout& L = r.layout;
  const double runMinutes = o.hours * 60;
  for (const Target& t : targets) {
    TargetResult res;
    res.target = &t;
    if (!t.persona.empty() && t.persona != o.persona.name) {
      res.note = "for persona " + t.persona;
      out.push_back(res);
      continue;
    }
    if (!t.milestone.empty()) {
      const int m = FindMilestone(L, t.milestone);
      if (m < 0) {
        // A name the run does not know counts as a miss, so a misspelt milestone shows up as a
        // failure.
        res.status = TargetStatus::Miss;
        res.note = "no milestone named \"" + t.milestone + "\"";
        out.push_back(res);
        continue;
      }
      std::vector<double> v = MilestoneMinutes(r, m);
      const double p = Percentile(v, t.percentile);
      const auto [lo, hi] = PercentileInterval(v, t.percentile);
      res.value = fmt::format("p{:g} {} (95 %: {} to {})", t.percentile, MinutesText(p), MinutesText(lo),
                              MinutesText(hi));
      // With a bound of 120 min, a percentile of 90 passes. One never reached is a miss after a 3
      // h run, but stays unchecked after a 1 h run, which ended before the bound could be tested.
      if (p <= t.maxMinutes) {
        res.status = TargetStatus::Pass;
      } else if (std::isinf(p) && runMinutes < t.maxMinutes) {
        res.note = fmt::format("the run's {:g} h are shorter than the bound", o.hours);
      } else {
        res.status = TargetStatus::Miss;
      }
      // An interval of 96.0 to 108.2 around a bound of 100 gets the note. The status stays as
      // decided by the percentile itself.
      if (res.status != TargetStatus::NotChecked && lo <= t.maxMinutes && hi > t.maxMinutes)
        res.note = "the interval holds the bound: more players or seeds would tell";
    } else {
      // The small allowance absorbs rounding in hours * 60, so a run exactly as long as the series
      // is still checked.
      if (runMinutes + 1e-9 < t.untilMinutes) {
        res.note = fmt::format("the run's {:g} h are shorter than {:g} min", o.hours, t.untilMinutes);
        out.push_back(res);
        continue;
      }
      // The level at each step, read at the sample taken then: a series sampled at other times
      // cannot tell.
      bool aligned = true;
      for (double m = 0; m <= t.untilMinutes + 1e-9; m += t.everyMinutes) {
        // Each step must fall within one second of a sample that exists. Steps of 10 min on 300 s
        // samples hit sample 2 exactly; on 420 s samples the nearest is 180 s off, and the series
        // is not checked.
        const double at = std::round(m * 60 / L.sampleSeconds);
        if (std::abs(at * L.sampleSeconds - m * 60) > 1 || at > L.sampleCount - 1) aligned = false;
      }
      if (!aligned) {
        res.note = fmt::format("the series is sampled every {:.1f} min, not at every {:g} min (see --samples)",
                               L.sampleSeconds / 60, t.everyMinutes);
        out.push_back(res);
        continue;
      }
      // Samples lie by player, then time, then metric, and the first metric is the level. With 13
      // samples of 4 metrics, player 2 at sample 3 is at (2 * 13 + 3) * 4 = 116.
      auto levelAt = [&](double minutes) {
        const int s = std::clamp(int(std::lround(minutes * 60 / L.sampleSeconds)), 0, L.sampleCount - 1);
        std::vector<double> v(size_t(r.players));
        for (int i = 0; i < r.players; ++i)
          v[size_t(i)] = r.samples[(size_t(i) * L.sampleCount + size_t(s)) * L.metrics()];
        return Percentile(v, t.percentile);
      };
      double before = levelAt(0);
      std::string levels, stalls;
      int stalled = 0;
      for (double m = t.everyMinutes; m <= t.untilMinutes + 1e-9; m += t.everyMinutes) {
        const double now = levelAt(m);
        levels += (levels.empty() ? "" : " ") + fmt::format("{:g}", now);
        // Each step is compared with the one just before, and standing still counts as a stall.
        // Levels 3, 5, 5, 8 at 0, 10, 20 and 30 min give "10-20 min" and a miss.
        if (now <= before) {
          ++stalled;
          stalls += (stalls.empty() ? "" : ", ") + fmt::format("{:g}-{:g} min", m - t.everyMinutes, m);
        }
        before = now;
      }
      res.value = "p" + fmt::format("{:g}", t.percentile) + " levels " + levels;
      res.status = stalled ? TargetStatus::Miss : TargetStatus::Pass;
      if (stalled) res.note = "no level-up in " + stalls;
    }
    out.push_back(res);
  }
  return out;
}

}  // namespace game::sim
