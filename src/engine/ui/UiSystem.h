#pragma once

namespace engine {

class Input;
class Node;
class Renderer;

// Input dispatch and drawing of the UI tree. The overlay (ad views) is hit first and drawn
// last, above every panel.
class UiSystem {
 public:
  // Dispatches this frame's pointer, wheel and key input: the overlay first, then the canvas.
  void ProcessInput(Input& input, Node& overlay, Node& canvas);
  // Draws the canvas, then the overlay above it.
  void Draw(Renderer& renderer, Node& canvas, Node& overlay);
};

}  // namespace engine
