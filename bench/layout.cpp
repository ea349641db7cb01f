// One UI frame of a 2,000-node tree: placement of every node and drawing into the null
// renderer, plus a hit test through the same tree.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// 8 panels, each a masked list of 25 rows; a row holds a background, an icon, a label, a
// badge in a frame and a button with its own label: 8 * (2 + 25 * 10) = 2,016 nodes.
int BuildTree(Node& canvas) {
  int nodes = 0;
  for (int p = 0; p < 8; ++p) {
    // Every panel stretches over the same canvas, so the 8 panels lie on top of one another and a
    // pass has to deal with all of them.
    Node* panel = canvas.AddChild("Panel" + std::to_string(p));
    panel->rect().Stretch();
    panel->AddComponent<CanvasGroup>()->alpha = 0.9f;
    panel->AddComponent<Image>()->color = Color{30, 30, 30, 200};
    Node* view = panel->AddChild("View");
    view->rect().Stretch();
    view->rect().SetOffsetMin({40, 200});
    view->rect().SetOffsetMax({-40, -200});
    // The rows overrun this mask on purpose of scale: at 1080x1920 the view is 1920 - 200 - 200 =
    // 1520 high, while row 24 starts at 24 * 130 = 3120. Rows 12 to 24 start at 1560 or beyond,
    // wholly outside it.
    view->AddComponent<RectMask>();
    nodes += 2;
    for (int r = 0; r < 25; ++r) {
      Node* row = view->AddChild("Row" + std::to_string(r));
      row->rect().anchorMin = {0, 0};
      row->rect().anchorMax = {1, 0};
      row->rect().pivot = {0.5f, 0};
      row->rect().anchoredPosition = {0, float(r) * 130};
      row->rect().sizeDelta = {0, 120};
      row->AddComponent<Image>();
      Node* icon = row->AddChild("Icon");
      icon->rect().Place({0, 0.5f}, {0, 0.5f}, {20, 0}, {100, 100});
      icon->AddComponent<Image>()->color = Color{200, 120, 40, 255};
      Node* label = row->AddChild("Label");
      label->rect().Stretch();
      label->rect().SetOffsetMin({140, 0});
      label->AddComponent<Text>()->text = "第 " + std::to_string(r) + " 行";
      // Frame and Inner carry no component: they only deepen the tree, so the badge's place is
      // worked out through two more stretched parents.
      Node* frame = row->AddChild("Frame");
      frame->rect().Stretch();
      Node* inner = frame->AddChild("Inner");
      inner->rect().Stretch();
      Node* badge = inner->AddChild("Badge");
      badge->rect().Place({1, 0}, {1, 0}, {-10, 10}, {30, 30});
      badge->AddComponent<Image>()->color = Color{255, 0, 0, 255};
      Node* button = row->AddChild("Button");
      button->rect().Place({1, 0.5f}, {1, 0.5f}, {-20, 0}, {200, 80});
      button->AddComponent<Image>()->color = Color{79, 116, 246, 255};
      button->AddComponent<Button>();
      Node* blabel = button->AddChild("Text");
      blabel->rect().Stretch();
      blabel->AddComponent<Text>()->text = "关闭";
      Node* spacer = row->AddChild("Spacer");
      spacer->rect().Stretch();
      Node* hidden = row->AddChild("Hidden");
      // An inactive node still counts towards the total, so 8 * 25 = 200 of the reported nodes are
      // switched off.
      hidden->SetActive(false);
      hidden->AddComponent<Image>();
      // The count is kept by hand, the row itself included; a node added to or taken from the row
      // must change this number too.
      nodes += 10;
    }
  }
  return nodes;
}

struct Scene {
  Scene() : engine(Options()), renderer({1080, 1920}) { nodes = BuildTree(engine.canvas()); }
  // Static because the constructor calls it to build the engine, before any member exists.
  static EngineOptions Options() {
    EngineOptions o;
    o.screen = {1080, 1920};
    return o;
  }
  Engine engine;
  NullRenderer renderer;
  int nodes = 0;
};

void BM_LayoutAndNullRender(benchmark::State& state) {
  Scene s;
  // The labels use 26 different strings, 25 row numbers and the button text, repeated across the
  // panels; drawing once keeps their first layout out of the timed loop.
  s.engine.RenderTo(s.renderer);  // warm the text cache
  for (auto _ : state) {
    s.engine.RenderTo(s.renderer);
    benchmark::DoNotOptimize(s.renderer.stats().fills);
  }
  state.counters["nodes"] = s.nodes;
  state.counters["fills"] = s.renderer.stats().fills;
  state.counters["textures"] = s.renderer.stats().textures;
}
BENCHMARK(BM_LayoutAndNullRender)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
  Scene s;
  // x = 900 falls in the button column: a row ends at 1040, and its button spans 820 to 1020.
  for (auto _ : state) benchmark::DoNotOptimize(s.engine.ui().HitTest({900, 700}));
  state.counters["nodes"] = s.nodes;
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

void BM_FullFrameStep(benchmark::State& state) {
  Scene s;
  // With the renderer attached, the loop needs no RenderTo call of its own; the first Step is
  // taken before timing starts.
  s.engine.SetRenderer(&s.renderer);
  s.engine.Step();
  for (auto _ : state) s.engine.Step();
  state.counters["nodes"] = s.nodes;
}
BENCHMARK(BM_FullFrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace
