// One frame of software rendering at the default window size: the cost of a busy screen of the
// game drawn without a GPU (headless screenshots, machines without acceleration).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextEngine.h"

using namespace engine;

namespace {

constexpr Vec2i kScreen{540, 960};
constexpr float kScale = 0.5f;  // canvas units to pixels at this screen width

// A round, soft-edged 64x64 icon: alpha varies, so every pixel blends.
PixelBuffer Icon() {
  PixelBuffer p{64, 64, std::vector<uint8_t>(64 * 64 * 4)};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float dx = x - 31.5f, dy = y - 31.5f;
      float d = std::sqrt(dx * dx + dy * dy);
      uint8_t* px = &p.rgba[(size_t(y) * 64 + x) * 4];
      px[0] = uint8_t(x * 4), px[1] = uint8_t(y * 4), px[2] = 200;
      px[3] = uint8_t(d < 28 ? 255 : d < 32 ? (32 - d) * 63 : 0);
    }
  return p;
}

struct Scene {
  std::unique_ptr<Renderer> renderer = CreateOffscreenRenderer(kScreen);
  SpritePtr icon = Sprite::FromPixels("icon", Icon());
  std::vector<std::string> labels;
  TextStyle style;

  Scene() {
    style.fontSize = 32;
    style.color = Color{30, 30, 30, 255};
    style.align = TextAlign::MiddleLeft;
    for (int i = 0; i < 100; ++i)
      labels.push_back(i % 3 == 0   ? "观看广告 " + std::to_string(i)
                       : i % 3 == 1 ? "<color=#E04040>+" + std::to_string(i * 10) + "</color> 金币"
                                    : "Close ad #" + std::to_string(i));
  }

  void DrawImages(Renderer& r, int count, float grow = 0) {
    TexturePtr t = icon->TextureFor(r, {64, 64});
    Rect src{0, 0, 64, 64};
    for (int i = 0; i < count; ++i) {
      // Cards, icons and badges of a few sizes, most tinted, a few turned.
      float w = 40.f + float((i * 37) % 120) + grow, h = 40.f + float((i * 53) % 90) + grow;
      float x = float((i * 97) % (kScreen.x - 40)), y = float((i * 131) % (kScreen.y - 40));
      Color tint{255, uint8_t(155 + i % 100), uint8_t(200 + i % 55), uint8_t(i % 10 == 0 ? 160 : 255)};
      r.DrawTexture(*t, src, {x, y, w, h}, tint, i % 25 == 0 ? 15.f : 0.f);
    }
  }

  void DrawLabels(Renderer& r) {
    for (size_t i = 0; i < labels.size(); ++i) {
      const TextImage* img = TextEngine::Get().Render(r, labels[i], style, 400, kScale);
      if (!img) continue;
      float x = float((i * 53) % 300), y = float((i * 71) % (kScreen.y - 30));
      r.DrawTexture(*img->texture, {0, 0, float(img->size.x), float(img->size.y)},
                    {x, y, float(img->size.x), float(img->size.y)}, Color::White());
    }
  }

  void Frame(int images, bool text, float grow = 0) {
    Renderer& r = *renderer;
    r.BeginFrame(Color{245, 240, 230, 255});
    r.FillRect({0, 0, float(kScreen.x), 120}, Color{60, 90, 160, 255});
    r.PushClip({0, 120, float(kScreen.x), float(kScreen.y - 240)});
    DrawImages(r, images, grow);
    if (text) DrawLabels(r);
    r.PopClip();
    r.FillRect({0, float(kScreen.y - 120), float(kScreen.x), 120}, Color{0, 0, 0, 128});
    r.EndFrame();
  }
};

void BM_SoftwareFrame(benchmark::State& state) {
  Scene scene;
  scene.Frame(200, true);  // fills the label cache
  size_t misses = TextEngine::Get().rasterisations();
  for (auto _ : state) scene.Frame(200, true);
  if (TextEngine::Get().rasterisations() != misses) state.SkipWithError("labels were rasterised again");
  state.counters["draws"] = double(scene.renderer->stats().textures + scene.renderer->stats().fills);
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrameImagesOnly(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.Frame(200, false);
}
BENCHMARK(BM_SoftwareFrameImagesOnly)->Unit(benchmark::kMillisecond);

// Every image a new size each frame, as under a scale tween: nothing prepared can be reused.
void BM_SoftwareFrameAllResizing(benchmark::State& state) {
  Scene scene;
  int frame = 0;
  for (auto _ : state) scene.Frame(200, true, float(++frame % 64));
}
BENCHMARK(BM_SoftwareFrameAllResizing)->Unit(benchmark::kMillisecond);

void BM_CachedLabelsOnly(benchmark::State& state) {
  Scene scene;
  scene.Frame(0, true);
  for (auto _ : state) scene.Frame(0, true);
}
BENCHMARK(BM_CachedLabelsOnly)->Unit(benchmark::kMillisecond);

// What a label costs the frame it first appears in (layout and rasterisation).
void BM_RasteriseLabel(benchmark::State& state) {
  Scene scene;
  TextEngine text;
  int i = 0;
  for (auto _ : state) {
    std::string label = "观看广告领取 <color=#E04040>" + std::to_string(i++) + "</color> 金币 Close the ad";
    benchmark::DoNotOptimize(text.Render(*scene.renderer, label, scene.style, 400, kScale));
  }
}
BENCHMARK(BM_RasteriseLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
