#pragma once

namespace game {

// Registers the hub's screens and their list items: the main hub, the occupation choice, the
// character sheet, the inventory and the settings.
void RegisterHubScreens();

}  // namespace game
