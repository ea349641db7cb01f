#include "engine/app/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <utility>

#include "engine/Engine.h"
#include "engine/prefs/StorageSync.h"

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

// The page tells the game when it is hidden (tab switched, app left on a phone) or going away,
// and when it is back: the game pauses as when a desktop window loses focus (its components save
// then), and what they wrote is synced at once, as no frame comes while the page is hidden.
extern "C" EMSCRIPTEN_KEEPALIVE void ac_page_hidden(int hidden) {
  if (engine::Engine* e = engine::Engine::Current()) e->NotifyApplicationPause(hidden != 0);
  if (hidden) engine::SyncStorageNow();
}
#else
namespace engine {
bool RunFramesInBrowser(std::function<bool()>) { return false; }
}  // namespace engine
#endif
