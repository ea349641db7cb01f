#include "engine/platform/Window.h"

#include "engine/Log.h"

namespace engine {

// Placeholders until the SDL2 backend lands.
std::unique_ptr<Window> Window::Open(const WindowOptions&) {
  Log::Error("window backend not built yet");
  return nullptr;
}
std::unique_ptr<Renderer> CreateOffscreenRenderer(Vec2i size) { return std::make_unique<NullRenderer>(size); }
bool SavePng(const PixelBuffer&, const std::filesystem::path&) { return false; }

}  // namespace engine
