#pragma once

namespace game {

// Adds give, reward and expect-reward to the scenario runner: test shortcuts that pay items
// into the live record, and the check of what the reward screen shows.
void RegisterRulesScenarioCommands();

}  // namespace game
