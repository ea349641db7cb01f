#include "engine/app/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <utility>

namespace engine {
namespace {

std::function<bool()> g_step;

bool g_toldPage = false;

void OneFrame() {
  // A session that ends (a quit from the game's own menu) stops asking for frames.
  if (g_step && !g_step()) {
    g_step = nullptr;
    emscripten_cancel_main_loop();
  }
  // The page learns that the game has drawn (its loading screen, its timings and tests wait on it).
  if (!g_toldPage) {
    g_toldPage = true;
    EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
  }
}

}  // namespace

bool RunFramesInBrowser(std::function<bool()> step) {
  g_step = std::move(step);
  // Paced by the display (requestAnimationFrame); does not return.
  emscripten_set_main_loop(OneFrame, 0, 1);
  return true;
}

}  // namespace engine
#else
namespace engine {
bool RunFramesInBrowser(std::function<bool()>) { return false; }
}  // namespace engine
#endif
