/*
 * Keeps scenario commands in a list in order of first registration, searched by name. The global
 * table is built on first use with the engine's commands already in it, so a later registration
 * adds to them or replaces one in its place.
 */
#include "engine/runner/ScenarioCommands.h"

#include <algorithm>

namespace engine {

ScenarioCommands& ScenarioCommands::Global() {
  static ScenarioCommands table = [] {
    ScenarioCommands t;
    AddEngineCommands(t);
    return t;
  }();
  return table;
}

void ScenarioCommands::Register(ScenarioCommand command) {
  for (auto& c : commands_)
    if (c.name == command.name) {
      c = std::move(command);
      return;
    }
  commands_.push_back(std::move(command));
}

const ScenarioCommand* ScenarioCommands::Find(std::string_view name) const {
  // The pointer leads into the vector, so a later Register may invalidate it.
  for (auto& c : commands_)
    if (c.name == name) return &c;
  return nullptr;
}

namespace {
// A pipe would end the table cell, even inside code.
std::string CellText(std::string text) {
  // Goes on after the inserted backslash and the pipe; one character less would find the same pipe
  // forever.
  for (size_t p = text.find('|'); p != std::string::npos; p = text.find('|', p + 2))
    text.replace(p, 1, "\\|");
  return text;
}
}  // namespace

std::string ScenarioCommands::Markdown() const {
  std::string out = "| Command | What it does |\n| --- | --- |\n";
  for (auto& c : commands_) out += "| `" + CellText(c.usage) + "` | " + CellText(c.help) + " |\n";
  return out;
}

void RegisterScenarioCommands(std::vector<ScenarioCommand> commands) {
  for (auto& c : commands) ScenarioCommands::Global().Register(std::move(c));
}

}  // namespace engine
