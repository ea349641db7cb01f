// The comparison point of the start-up benchmark: the least a program can do to put its first
// frame in a window the way the game does (SDL video, a 540x960 resizable window, an
// accelerated renderer with vsync, one cleared frame presented). It prints the steady clock at
// the moment the frame was presented, in seconds, and exits.
#include <SDL.h>

#include <chrono>
#include <cstdio>

int main(int, char**) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return 1;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(r, 79, 116, 246, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  std::printf("presented %.6f\n", now);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
