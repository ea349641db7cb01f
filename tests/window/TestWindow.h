#pragma once
// A real window for the window tests: no vsync, so a frame is drawn as fast as the driver allows;
// a test without a display fails with the reason the window gave.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/platform/Window.h"
#include "engine/render/SdlRenderer.h"

inline std::unique_ptr<engine::Window> OpenTestWindow(engine::Vec2i size) {
  engine::WindowOptions options;
  options.vsync = false;
  options.windowSize = size;
  auto w = engine::Window::Open(options);
  if (!w) ADD_FAILURE() << "no window: " << (engine::Log::Lines().empty() ? "" : engine::Log::Lines().back().text);
  return w;
}

// The window's GL renderer; null where the display has none (the tests then skip: their frames
// are about what the driver draws).
inline engine::SdlRenderer* GlRenderer(engine::Window& window) {
  auto* r = dynamic_cast<engine::SdlRenderer*>(&window.renderer());
  EXPECT_NE(r, nullptr) << "a window draws through SDL";
  return r && !r->isSoftware() ? r : nullptr;
}
