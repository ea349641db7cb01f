// Frames as a player feels them with many ads on screen, each paired with its comparison:
//   - a frame with 10, 20 and 40 banners after warm-up: headless (the null renderer, as tests
//     and headless runs draw) and drawn in software (every pixel made);
//   - the frame in which 20 banners are shown at once: headless, then drawn with their art
//     rasterised in that frame (as an offscreen picture waits for it, and as every frame did
//     before the workers) against rasterised by the workers (as in a window);
//   - the frame in which banners refresh: one (as refreshes are spread now) against twenty;
//   - a frame with 40 banners in a real window (each banner drawn as its picture, as its draws, or
//     every draw carried out) against a bare SDL frame of one full-window texture, each the whole
//     process's CPU, and the frame in which the banners' pictures are taken;
//   - a show/close churn of 10k frames with the resident memory at its start, after 1k frames and
//     at its end, and the allocator's bytes in use and held free (AC_CHURN_TRACE=1 prints them
//     every 250 frames, with the art memory and the labels kept).
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <chrono>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextEngine.h"
#include "game/ads/AdsManager.h"
#include "game/ads/Sizi.h"
#include "game/core/TimerManager.h"
#include "game/data/GameDataManager.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerAd.h"
#include "sdk/ads/BannerView.h"

namespace {

double ResidentMb() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The allocator's view: bytes handed out and bytes it holds free (in its arenas and mapped).
struct HeapMb {
  double used = 0, free = 0, mapped = 0;
};
HeapMb Heap() {
  struct mallinfo2 m = mallinfo2();
  return {double(m.uordblks) / (1 << 20), double(m.fordblks) / (1 << 20), double(m.hblkhd) / (1 << 20)};
}

struct Slot {
  std::string id;
  game::SiziData rect;
};

// The game's tables, timers and ad system, its banner placements of every size loaded, with
// `renderer` drawing each frame (the null renderer when none is given).
struct AdScreen {
  engine::Engine engine{engine::EngineOptions{}};
  engine::NullRenderer null{{1080, 1920}};
  game::AdsManager* ads = nullptr;
  std::vector<Slot> slots;

  explicit AdScreen(engine::Renderer* renderer = nullptr) {
    engine::Log::SetConsole(false);
    engine::Resources::ApplySettings();
    engine.SetRenderer(renderer ? renderer : &null);
    ads = bench::AddAdSystem(engine);
    bench::InstantAdNetwork(0);  // no refreshes: they are measured on their own below
    bench::LoadEveryPlacement(engine, *ads);
    auto* table = game::GameDataManager::ins->广告位类型Data.get();
    int y = game::Sizi::top;
    for (const auto& [sub, row] : table->GetTypeList(3))
      for (const std::string& id : table->Get广告位类型List(row)) {
        int h = game::Sizi::BannerHeight(*row);
        if (y + h > 1920 - game::Sizi::bottom) y = game::Sizi::top;
        slots.push_back({id, game::SiziData{game::Sizi::left, y, game::Sizi::AdWidth(), h}});
        y += h + game::Sizi::distance;
      }
    engine::Log::ClearMemory();
  }
  void Show(int n) {
    for (int i = 0; i < n && i < int(slots.size()); ++i)
      ads->Show(game::AdsType::Banner, slots[size_t(i)].id, slots[size_t(i)].rect);
  }
  void Close(int n) {
    for (int i = 0; i < n && i < int(slots.size()); ++i)
      ads->Close(game::AdsType::Banner, slots[size_t(i)].id, slots[size_t(i)].rect.w,
                 slots[size_t(i)].rect.h);
  }
  int Showing() {
    int shown = 0;
    for (const std::string& id : sdk::ads::AdNetwork::Get().banner().Placements())
      shown += sdk::ads::AdNetwork::Get().IsShowing(id);
    return shown;
  }
  // Frames until the loads asked for have settled and the workers are idle.
  void Settle(int frames = 30) {
    for (int i = 0; i < frames; ++i) {
      engine.Step();
      engine::Sprite::WaitForRasters();
    }
  }
};

std::unique_ptr<engine::Renderer> Software(bool background) {
  auto r = engine::CreateOffscreenRenderer({1080, 1920});
  if (auto* sdl = dynamic_cast<engine::SdlRenderer*>(r.get())) sdl->SetBackgroundRasters(background);
  return r;
}

// --- a frame with N banners, after warm-up

void BM_BannersFrameHeadless(benchmark::State& state) {
  AdScreen screen;
  screen.Show(int(state.range(0)));
  screen.Settle(60);
  for (auto _ : state) screen.engine.Step();
  state.counters["banners"] = screen.Showing();
}
BENCHMARK(BM_BannersFrameHeadless)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_BannersFrameDrawnInSoftware(benchmark::State& state) {
  auto renderer = Software(false);
  AdScreen screen(renderer.get());
  screen.Show(int(state.range(0)));
  screen.Settle(60);
  for (auto _ : state) screen.engine.Step();
  state.counters["banners"] = screen.Showing();
  state.counters["art_MB"] = double(engine::Sprite::MemoryInUse()) / (1 << 20);
}
BENCHMARK(BM_BannersFrameDrawnInSoftware)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// --- a frame with 40 banners in a real window (a display is needed: run under xvfb-run), the
// time being the whole process's CPU per frame (the GL driver's threads included: llvmpipe fills
// the pixels on threads of its own), against a bare SDL frame in the same window that shows one
// full-window texture. Counters: `screens` (output pixels painted, in screens of the window),
// `draws`, `culled` and `trimmed` (draws left out, or cut to what shows, under opaque ones).

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::unique_ptr<engine::Window> BenchWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return nullptr;
  }
  engine::WindowOptions options;
  options.windowSize = {int(state.range(0)), int(state.range(1))};
  options.vsync = false;
  std::string why;
  auto w = engine::Window::Open(options, &why);
  if (!w) state.SkipWithError(("no window: " + why).c_str());
  return w;
}

void WindowBanners(benchmark::State& state, bool cull, bool compose) {
  auto window = BenchWindow(state);
  if (!window) return;
  auto* sdl = dynamic_cast<engine::SdlRenderer*>(&window->renderer());
  if (sdl) sdl->SetOcclusionCulling(cull), sdl->SetComposition(compose);
  AdScreen screen(&window->renderer());
  screen.Show(40);
  screen.Settle(60);
  const auto& stats = window->renderer().stats();
  double pixels = 0, draws = 0;
  for (auto _ : state) {
    const double t0 = ProcessCpuSeconds();
    screen.engine.Step();
    state.SetIterationTime(ProcessCpuSeconds() - t0);
    pixels += stats.pixels;
    draws += stats.fills + stats.textures;
  }
  const double n = double(std::max<int64_t>(1, int64_t(state.iterations())));
  state.counters["screens"] = pixels / n / (double(state.range(0)) * double(state.range(1)));
  state.counters["draws"] = draws / n;
  if (sdl) state.counters["culled"] = sdl->culledDraws(), state.counters["trimmed"] = sdl->trimmedDraws();
  if (sdl) state.counters["composed"] = sdl->composedDraws();
  state.counters["banners"] = screen.Showing();
}
// As the game draws: covered draws left out and each banner drawn as the picture of its pixels.
void BM_WindowBanners40Frame(benchmark::State& state) { WindowBanners(state, true, true); }
// Each banner drawn as its draws (its background, picture, labels, badge and button).
void BM_WindowBanners40FrameUncomposed(benchmark::State& state) { WindowBanners(state, true, false); }
BENCHMARK(BM_WindowBanners40FrameUncomposed)
    ->Args({540, 960})
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Every draw carried out, none left out and none composed.
void BM_WindowBanners40FrameEveryDraw(benchmark::State& state) { WindowBanners(state, false, false); }
BENCHMARK(BM_WindowBanners40Frame)
    ->Args({540, 960})
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowBanners40FrameEveryDraw)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The frame in which the 40 banners' pictures are taken (their draws carried out, then their
// pixels read back from the window), after four frames drawn without them (which lets the
// pictures go) and one that sees them.
void BM_WindowBanners40PictureTakenFrame(benchmark::State& state) {
  auto window = BenchWindow(state);
  if (!window) return;
  auto* sdl = dynamic_cast<engine::SdlRenderer*>(&window->renderer());
  if (!sdl) return state.SkipWithError("not an SDL renderer");
  AdScreen screen(&window->renderer());
  screen.Show(40);
  screen.Settle(60);
  int taken = 0, late = 0;
  double wall = 0;
  for (auto _ : state) {
    sdl->SetComposition(false);
    for (int i = 0; i < 4; ++i) screen.engine.Step();
    sdl->SetComposition(true);
    screen.engine.Step();
    const double t0 = ProcessCpuSeconds();
    const auto w0 = std::chrono::steady_clock::now();
    screen.engine.Step();
    state.SetIterationTime(ProcessCpuSeconds() - t0);
    wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count();
    taken = sdl->composedBuilt();
    late = sdl->composedBuiltLate();
  }
  state.counters["taken"] = taken;
  // Of those, read back once the frame was drawn (one wait for the driver) rather than mid-frame.
  state.counters["taken_late"] = late;
  state.counters["wall_ms"] = wall / double(std::max<int64_t>(1, int64_t(state.iterations())));
}
BENCHMARK(BM_WindowBanners40PictureTakenFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_WindowBareFullTextureFrame(benchmark::State& state) {
  auto window = BenchWindow(state);
  if (!window) return;
  auto* sdl = dynamic_cast<engine::SdlRenderer*>(&window->renderer());
  if (!sdl) return state.SkipWithError("not an SDL renderer");
  SDL_Renderer* r = sdl->sdl();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  SDL_RenderSetScale(r, 1, 1);
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
  for (int i = 0; i < 30; ++i) {  // as the banners' frames are measured after warming up
    SDL_RenderClear(r);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
  }
  for (auto _ : state) {
    const double t0 = ProcessCpuSeconds();
    SDL_RenderClear(r);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
    state.SetIterationTime(ProcessCpuSeconds() - t0);
  }
  SDL_DestroyTexture(t);
}
BENCHMARK(BM_WindowBareFullTextureFrame)
    ->Args({540, 960})
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- the frame in which 20 banners are shown at once

void ShowFrame(benchmark::State& state, std::optional<bool> background) {
  auto renderer = background ? Software(*background) : nullptr;
  AdScreen screen(renderer.get());
  const int n = 20;
  for (auto _ : state) {
    state.PauseTiming();
    screen.Close(n);
    screen.Settle(5);
    engine::Resources::ClearCache();  // new creatives: their art has not been made yet
    state.ResumeTiming();
    screen.Show(n);
    screen.engine.Step();
  }
  state.counters["banners"] = screen.Showing();
}
void BM_Show20BannersFrameHeadless(benchmark::State& state) { ShowFrame(state, std::nullopt); }
void BM_Show20BannersFrameArtInTheFrame(benchmark::State& state) { ShowFrame(state, false); }
void BM_Show20BannersFrameArtOnWorkers(benchmark::State& state) { ShowFrame(state, true); }
BENCHMARK(BM_Show20BannersFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Show20BannersFrameArtInTheFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Show20BannersFrameArtOnWorkers)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- the frame in which banners refresh: each gets another's creative, as a refresh brings

void BM_RefreshFrame(benchmark::State& state) {
  auto renderer = Software(true);
  AdScreen screen(renderer.get());
  const int n = 20;
  screen.Show(n);
  screen.Settle(30);
  std::vector<sdk::ads::BannerView*> views;
  for (int i = 0; i < n; ++i)
    if (auto* v = sdk::ads::AdNetwork::Get().banner().ViewOf(screen.slots[size_t(i)].id)) views.push_back(v);
  size_t turn = 0;
  for (auto _ : state) {
    for (int k = 0; k < state.range(0); ++k, ++turn) {
      auto* v = views[turn % views.size()];
      v->SetAd(views[(turn + 1) % views.size()]->ad());
    }
    screen.engine.Step();
    state.PauseTiming();
    engine::Sprite::WaitForRasters();
    screen.engine.Step();
    state.ResumeTiming();
  }
  state.counters["refreshed"] = double(state.range(0));
}
BENCHMARK(BM_RefreshFrame)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// --- show/close churn

void Churn(benchmark::State& state, engine::Renderer* renderer) {
  AdScreen screen(renderer);
  const int n = 20;
  // AC_CHURN_FRAMES changes the length of the churn for a quick look; the figures quoted are of 10k.
  const char* env = std::getenv("AC_CHURN_FRAMES");
  const int frames = env ? std::max(1000, std::atoi(env)) : 10000;
  screen.Show(n);
  screen.Settle(30);
  double start = 0, end = 0, after1k = 0;
  size_t k = 0;
  for (auto _ : state) {
    start = ResidentMb();
    for (int f = 1; f <= frames; ++f) {
      // Every fifth frame one banner closes and another placement's banner takes its place.
      if (f % 5 == 0) {
        const Slot& out = screen.slots[k % screen.slots.size()];
        const Slot& in = screen.slots[(k + n) % screen.slots.size()];
        screen.ads->Close(game::AdsType::Banner, out.id, out.rect.w, out.rect.h);
        screen.ads->Show(game::AdsType::Banner, in.id, out.rect);
        ++k;
      }
      screen.engine.Step();
      if (f == 1000) after1k = ResidentMb();
      if (std::getenv("AC_CHURN_TRACE") && f % 250 == 0) {
        HeapMb h = Heap();
        std::fprintf(stderr, "frame %d rss %.1f used %.1f free %.1f mapped %.1f art %.1f labels %.1f\n", f,
                     ResidentMb(), h.used, h.free, h.mapped,
                     double(engine::Sprite::MemoryInUse()) / (1 << 20),
                     double(engine::TextEngine::Get().imageBytes()) / (1 << 20));
      }
    }
    end = ResidentMb();
  }
  state.counters["rss_start_MB"] = start;
  state.counters["rss_1k_MB"] = after1k;
  state.counters["rss_end_MB"] = end;
  state.counters["art_MB"] = double(engine::Sprite::MemoryInUse()) / (1 << 20);
  // Handed out against held free by the allocator: fragmentation shows as the second growing.
  HeapMb heap = Heap();
  state.counters["heap_used_MB"] = heap.used + heap.mapped;
  state.counters["heap_free_MB"] = heap.free;
  state.counters["banners"] = screen.Showing();
}
void BM_ShowCloseChurn10kFramesHeadless(benchmark::State& state) { Churn(state, nullptr); }
void BM_ShowCloseChurn10kFramesWindowLike(benchmark::State& state) {
  auto renderer = Software(true);
  Churn(state, renderer.get());
}
BENCHMARK(BM_ShowCloseChurn10kFramesHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShowCloseChurn10kFramesWindowLike)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
