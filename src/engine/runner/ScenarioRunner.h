#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/runner/ScenarioCommands.h"
#include "engine/runner/ScenarioParser.h"

namespace engine {

class Session;

// Process exit codes of a scenario run.
enum ExitCode : int {
  kExitOk = 0,           // every expectation held
  kExitFailed = 1,       // an expectation failed or a command could not be carried out
  kExitUsage = 2,        // bad command line or scenario text
  kExitCannotStart = 3,  // no data folder, no window
  kExitUnsaved = 4,      // the game ran, but its last save failed: it ended without saving
};

struct ScenarioReport {
  int exitCode = kExitOk;
  std::string message;  // "file:line: what differed" unless it passed
  bool quit = false;    // ended by `quit` or by the game quitting
  bool ok() const { return exitCode == kExitOk; }
};

// Plays a scenario against a running session, stopping at the first command that fails.
// Every line is checked against the table (known command, number of arguments) before the
// first one runs.
class ScenarioRunner {
 public:
  explicit ScenarioRunner(Session& session, const ScenarioCommands& table = ScenarioCommands::Global());
  ScenarioReport Run(const Scenario& scenario);
  // Parses and plays `text`; `file` names it in messages.
  ScenarioReport RunText(std::string_view text, const std::string& file = "scenario");
  ScenarioReport RunFile(const std::string& path);

 private:
  Session& session_;
  const ScenarioCommands& table_;
};

}  // namespace engine
