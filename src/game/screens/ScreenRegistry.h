#pragma once

namespace game {

// Registers the game screens' panels and list items, so prefabs can name them and the prefab
// check covers every panel.
void RegisterScreenComponents();

}  // namespace game
