/*
 * Turns SDL text entry on and off and remembers the last request in g_active. The flag is set
 * before the check for SDL video, so it is kept even where no SDL call is made.
 */
#include "engine/ui/PlatformTextInput.h"

#include <SDL.h>

#include <cmath>

namespace engine {
namespace {
bool g_active = false;
}

void StartPlatformTextInput(const Rect& screenRect) {
  g_active = true;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Rect r{int(screenRect.x), int(screenRect.y), int(std::ceil(screenRect.w)), int(std::ceil(screenRect.h))};
  // The IME wants window coordinates; the renderer knows how the logical screen is letterboxed.
  if (SDL_Window* w = SDL_GetKeyboardFocus())
    if (SDL_Renderer* ren = SDL_GetRenderer(w)) {
      int x0, y0, x1, y1;
      // Mapping both corners, not just the origin, brings the size into window units too.
      SDL_RenderLogicalToWindow(ren, screenRect.x, screenRect.y, &x0, &y0);
      SDL_RenderLogicalToWindow(ren, screenRect.right(), screenRect.bottom(), &x1, &y1);
      r = {x0, y0, x1 - x0, y1 - y0};
    }
  SDL_SetTextInputRect(&r);
  SDL_StartTextInput();
}

void StopPlatformTextInput() {
  g_active = false;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

bool PlatformTextInputActive() { return g_active; }

}  // namespace engine
