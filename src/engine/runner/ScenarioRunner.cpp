/*
 * Checks a whole scenario against the command table, then plays it line by line on the session and
 * turns the outcome into an exit code and a message. The text and file entry points parse first
 * and hand the result to the same Run. A run ends at the first failing command, at one that asks
 * to stop, or once the game has quit.
 */
#include "engine/runner/ScenarioRunner.h"

#include <fmt/format.h>

#include <exception>

#include "engine/Engine.h"
#include "engine/app/Session.h"

namespace engine {

Engine& CommandContext::engine() { return session.engine(); }

ScenarioRunner::ScenarioRunner(Session& session, const ScenarioCommands& table)
    : session_(session), table_(table) {}

ScenarioReport ScenarioRunner::Run(const Scenario& scenario) {
  auto at = [&](const ScenarioLine& l) { return fmt::format("{}:{}: ", scenario.file, l.line); };
  // words[0] is read unchecked here, so a Scenario must hold no line without words; the parser
  // drops blank lines.
  for (auto& l : scenario.lines) {
    const ScenarioCommand* cmd = table_.Find(l.words[0]);
    if (!cmd) return {kExitUsage, at(l) + fmt::format("unknown command \"{}\"", l.words[0])};
    // The command name is not counted, and a negative maxArgs means no upper limit.
    int n = int(l.words.size()) - 1;
    if (n < cmd->minArgs || (cmd->maxArgs >= 0 && n > cmd->maxArgs))
      return {kExitUsage, at(l) + fmt::format("usage: {}", cmd->usage)};
  }
  for (size_t i = 0; i < scenario.lines.size(); ++i) {
    const ScenarioLine& l = scenario.lines[i];
    // Quitting fails the run only if another line was still to come; after the last line it is a
    // pass with `quit` set.
    if (!session_.running() || session_.engine().quitRequested())
      return {kExitFailed, at(l) + "the game has quit before this line", true};
    const ScenarioCommand* cmd = table_.Find(l.words[0]);
    std::vector<std::string> args(l.words.begin() + 1, l.words.end());
    CommandContext ctx{session_, scenario, l};
    CommandResult result;
    try {
      result = cmd->run(ctx, args);
    } catch (const std::exception& e) {
      result = CommandResult::Fail(fmt::format("{}: {}", cmd->name, e.what()));
    }
    if (result.kind == CommandResult::Kind::Fail) return {kExitFailed, at(l) + result.message};
    if (result.kind == CommandResult::Kind::Stop) return {kExitOk, {}, true};
  }
  bool quit = !session_.running() || session_.engine().quitRequested();
  return {kExitOk, {}, quit};
}

ScenarioReport ScenarioRunner::RunText(std::string_view text, const std::string& file) {
  Scenario scenario;
  std::string error;
  if (!ParseScenario(text, file, scenario, error)) return {kExitUsage, error};
  return Run(scenario);
}

ScenarioReport ScenarioRunner::RunFile(const std::string& path) {
  Scenario scenario;
  std::string error;
  if (!LoadScenario(path, scenario, error)) return {kExitUsage, error};
  return Run(scenario);
}

}  // namespace engine
