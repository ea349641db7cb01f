#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runner/ScenarioParser.h"

namespace engine {

class Engine;
class Session;

// What a command tells the runner.
struct CommandResult {
  enum class Kind { Ok, Fail, Stop };
  Kind kind = Kind::Ok;
  std::string message;  // what differed, for Fail
  static CommandResult Ok() { return {}; }
  static CommandResult Fail(std::string message) { return {Kind::Fail, std::move(message)}; }
  // Ends the scenario successfully (`quit`).
  static CommandResult Stop() { return {Kind::Stop, {}}; }
};

// What a command works on: the running session and the line being played.
struct CommandContext {
  Session& session;
  const Scenario& scenario;
  const ScenarioLine& line;
  Engine& engine();
};

struct ScenarioCommand {
  std::string name;   // "tap"
  std::string usage;  // "tap NAME"
  std::string help;   // one sentence for --list-commands and the README
  int minArgs = 0;
  int maxArgs = 0;  // -1: any number
  // `args` are the words after the command name, already counted against min/max.
  std::function<CommandResult(CommandContext&, const std::vector<std::string>& args)> run;
};

// The one table of scenario commands: the engine's own plus those later layers register.
class ScenarioCommands {
 public:
  // The table every runner uses by default, the engine's commands already in it.
  static ScenarioCommands& Global();
  // An empty table (tests build their own).
  ScenarioCommands() = default;

  // Adds a command; one with the same name is replaced.
  void Register(ScenarioCommand command);
  const ScenarioCommand* Find(std::string_view name) const;
  const std::vector<ScenarioCommand>& all() const { return commands_; }
  // A Markdown table of every command (`adcollector --list-commands`, the README).
  std::string Markdown() const;

 private:
  std::vector<ScenarioCommand> commands_;
};

// The call by which a layer adds its commands to the global table.
void RegisterScenarioCommands(std::vector<ScenarioCommand> commands);

// Adds the engine's commands (tap, wait, expect-text, ...) to `table`.
void AddEngineCommands(ScenarioCommands& table);

}  // namespace engine
