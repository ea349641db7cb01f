// The first frame of a screen whose art is vector pictures nothing has rasterised yet: what the
// frame a panel opens in (the login, the book, the backpack) spends on its art, drawn by the
// software renderer at 540x960. Each iteration loads the art afresh, so nothing is cached; the
// loading (reading the files) is left out of the time, the rasterising and the drawing are in.
// Each screen is drawn with the frame's missing art made together on several cores (together=1)
// and, for comparison, made one picture after another where it is drawn (together=0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/platform/Window.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr Vec2i kScreen{540, 960};

// The screen's art: a backdrop, a frame, a title plate, a tab bar, then a grid of item cards,
// each with its icon, as the book and the backpack lay them out.
struct Screen {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Renderer> renderer = CreateOffscreenRenderer(kScreen);
  std::vector<Image*> images;
  std::vector<std::string> files;  // one per image

  explicit Screen(int cards) {
    EngineOptions o;
    o.screen = kScreen;
    engine = std::make_unique<Engine>(o);
    const fs::path ui = fs::path(AC_SOURCE_ROOT) / "assets/Resources/UI";
    const fs::path icons = fs::path(AC_SOURCE_ROOT) / "assets/Resources/Icon/Item";
    std::vector<std::string> iconFiles;
    for (auto& e : fs::directory_iterator(icons))
      if (e.path().extension() == ".svg") iconFiles.push_back(e.path().string());
    std::sort(iconFiles.begin(), iconFiles.end());
    Add(engine->canvas(), (ui / "dim.svg").string(), {0, 0, 540, 960});
    Node* frame = Add(engine->canvas(), (ui / "frame.svg").string(), {10, 40, 520, 900});
    Add(*frame, (ui / "caption_plate.svg").string(), {60, 10, 400, 70});
    Add(*frame, (ui / "tab_bar.svg").string(), {10, 90, 500, 60});
    Add(*frame, (ui / "icon_close.svg").string(), {450, 10, 56, 56});
    const char* cardArt[] = {"card_lv1.svg", "card_lv2.svg", "card_lv3.svg", "card.svg"};
    for (int i = 0; i < cards; ++i) {
      float x = 15.f + float(i % 4) * 123, y = 165.f + float(i / 4) * 145;
      Node* card = Add(*frame, (ui / cardArt[i % 4]).string(), {x, y, 115, 135});
      Add(*card, iconFiles[size_t(i) % iconFiles.size()], {17, 12, 80, 80});
      Add(*card, (ui / "tag_orange.svg").string(), {10, 100, 95, 26});
    }
  }
  Node* Add(Node& parent, const std::string& file, Rect r) {
    Node* n = parent.AddChild("art" + std::to_string(images.size()));
    n->rect().Place({0, 0}, {0, 0}, {r.x, r.y}, {r.w, r.h});
    images.push_back(n->AddComponent<Image>());
    files.push_back(file);
    return n;
  }
  // Every image gets a sprite of its own, newly loaded: none has a raster yet.
  bool FreshArt() {
    for (size_t i = 0; i < images.size(); ++i) {
      SpritePtr s = Sprite::Load(files[i]);
      if (!s) return false;
      images[i]->SetSprite(std::move(s));
    }
    return true;
  }
  int Rasterisations() {
    int n = 0;
    for (Image* img : images) n += img->sprite()->rasterisations();
    return n;
  }
};

void BM_FirstFrameOfVectorScreen(benchmark::State& state) {
  Screen screen(int(state.range(0)));
  const bool together = state.range(1) != 0;
  Sprite::SetRasteriseTogether(together);
  const size_t madeBefore = Sprite::rastersMadeTogether();
  int rasters = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!screen.FreshArt()) {
      state.SkipWithError("the screen's art cannot be read");
      return;
    }
    state.ResumeTiming();
    screen.engine->RenderTo(*screen.renderer);
    state.PauseTiming();
    rasters = screen.Rasterisations();
    state.ResumeTiming();
  }
  Sprite::SetRasteriseTogether(true);
  state.counters["images"] = double(screen.images.size());
  state.counters["rasters"] = rasters;
  state.counters["together"] = benchmark::Counter(double(Sprite::rastersMadeTogether() - madeBefore),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstFrameOfVectorScreen)
    ->ArgNames({"cards", "together"})
    ->ArgsProduct({{4, 12, 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The frames after it, with every raster made: what the pass that looks for missing art costs a
// frame that finds none.
void BM_LaterFrameOfVectorScreen(benchmark::State& state) {
  Screen screen(20);
  if (!screen.FreshArt()) {
    state.SkipWithError("the screen's art cannot be read");
    return;
  }
  screen.engine->RenderTo(*screen.renderer);
  for (auto _ : state) screen.engine->RenderTo(*screen.renderer);
  state.counters["rasters"] = screen.Rasterisations();
}
BENCHMARK(BM_LaterFrameOfVectorScreen)->Unit(benchmark::kMillisecond);

}  // namespace
