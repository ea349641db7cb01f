#pragma once

namespace game {

// The play modes' scenario command: `challenge close`.
void RegisterModesScenarioCommands();

}  // namespace game
