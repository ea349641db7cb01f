#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EnumNames.h"

namespace game::sim {

struct SimResults;
struct SimOptions;

// One pacing goal of the design: a milestone reached within a bound by a percentile of the
// players, or the level series rising at every step of a stretch of play.
struct Target {
  std::string name;
  std::string persona;    // checked only on runs of this persona; empty: every run
  std::string milestone;  // a milestone as milestones.csv names it
  double percentile = 50;
  double maxMinutes = 0;
  // The level series' kind: the percentile's level higher at every `everyMinutes` step up to
  // `untilMinutes` than at the step before.
  std::string series;
  double everyMinutes = 0, untilMinutes = 0;
};

class TargetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a targets TOML file (`[[target]]` tables); `source` names it in messages.
std::vector<Target> ParseTargets(const std::string& text, const std::string& source);
std::vector<Target> LoadTargets(const std::string& file);

#define AC_TARGET_STATUSES(X) X(Pass, "pass") X(Miss, "MISS") X(NotChecked, "not checked")
enum class TargetStatus { AC_TARGET_STATUSES(AC_ENUM_MEMBER) };

struct TargetResult {
  const Target* target = nullptr;
  TargetStatus status = TargetStatus::NotChecked;
  std::string value;  // what the run shows ("101.9 min (95 %: 96.0 to 108.2)")
  std::string note;   // why it was not checked, or that the interval straddles the bound
};

// Checks every target against one run.
std::vector<TargetResult> CheckTargets(const std::vector<Target>& targets, const SimResults& r,
                                       const SimOptions& o);

const char* StatusName(TargetStatus s);

}  // namespace game::sim
