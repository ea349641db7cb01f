#pragma once

namespace engine {
class Engine;
}

namespace game {

// The start-up scene: one instance of every manager, and the canvas layers panels, the
// black overlay, toasts and pop-up texts live in.
void BuildStartupScene(engine::Engine& engine);

}  // namespace game
