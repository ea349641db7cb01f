#pragma once

namespace game {

// Adds `platform login NAME`, `platform cancel-login` and `giftcode "CODE"` to the scenario
// runner: they reach TapTapManager as a scene control would.
void RegisterPlatformScenarioCommands();

}  // namespace game
