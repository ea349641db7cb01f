#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/ImageIO.h"  // SavePng
#include "engine/render/Renderer.h"

namespace engine {

class Input;

struct WindowOptions {
  Vec2i windowSize{0, 0};         // the window on the desktop, resizable; 0: from the display
  Vec2i logicalSize{1080, 1920};  // the game's screen, letterboxed into the window
  std::string title = "Ad Collector";
  std::filesystem::path icon;  // an SVG or PNG file; none keeps the desktop's default
  bool vsync = true;
};

// The desktop window: an SDL2 window whose renderer shows the logical screen letterboxed.
class Window {
 public:
  // Null when no window can be opened, `error` saying why. A machine with no display (SDL
  // falling back to its offscreen or dummy driver) opens none: nobody would see it.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
  virtual ~Window() = default;
  virtual Renderer& renderer() = 0;
  // Moves pending SDL events into `input` (pointer in logical pixels, keys, text, IME
  // composition, quit, focus).
  virtual void PollEvents(Input& input) = 0;
  virtual void SetLogicalSize(Vec2i size) = 0;
};

// A software renderer drawing into memory; ReadPixels returns the last frame. Used for
// screenshots of headless runs.
std::unique_ptr<Renderer> CreateOffscreenRenderer(Vec2i size);

}  // namespace engine
