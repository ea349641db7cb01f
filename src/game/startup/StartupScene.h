#pragma once

namespace engine {
class Engine;
}

namespace game {

// The start-up scene: one instance of every manager, and the canvas layers panels, the
// black overlay, toasts and pop-up texts live in.
void BuildStartupScene(engine::Engine& engine);

// Registers every component type the game's prefabs name: the core framework's, the start-up
// flow's panels and the screens'.
void RegisterGameComponents();

}  // namespace game
