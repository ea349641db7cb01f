#pragma once

namespace game {

// Adds expect-top, expect-open, expect-closed, expect-toast, expect-popup and compliance to the
// scenario runner, and gives it the shown panels top first for `tap NAME`.
void RegisterCoreScenarioCommands();

}  // namespace game
