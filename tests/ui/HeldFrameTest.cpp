// In a window, a screen whose labels are not made yet is held (the previous frame stays shown)
// while they are made a few at a time, the heavier the frame's logic the fewer, and it then
// appears whole: as the same screen drawn in one go.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "UiFixture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class HeldFrame : public UiFixture {
 protected:
  // A screen of many labels, each a text of its own (none in the text cache yet).
  void BuildLabels(int n, const std::string& tag) {
    for (int i = 0; i < n; ++i) {
      auto* t = Box(canvas(), "label" + std::to_string(i), {20, 20 + 40.f * float(i), 1000, 38})->AddComponent<Text>();
      t->text = tag + " 标签 " + std::to_string(i);
      t->fontSize = 30;
    }
  }
  size_t Made() const { return TextEngine::Get().rasterisations(); }
};

TEST_F(HeldFrame, LabelsAreMadeWhileTheFrameIsHeldAndTheScreenAppearsWhole) {
  auto window = SdlRenderer::Offscreen({1080, 1920});
  ASSERT_TRUE(window);
  window->SetBackgroundRasters(true);  // as a window's
  TextEngine::Get().ClearCache();
  BuildLabels(40, "held");
  engine().SetRenderer(window.get());
  // A frame whose logic takes all the time a held frame has makes one label, and shows nothing.
  const int hook = engine().AddFrameHook([] { std::this_thread::sleep_for(Engine::kHeldFrameWork); });
  size_t before = Made();
  Step();
  PixelBuffer shown;
  EXPECT_FALSE(window->ReadPixels(shown)) << "held";
  EXPECT_EQ(Made() - before, 1u);
  engine().RemoveFrameHook(hook);
  // Then more a frame, until the screen shows, every label made by then.
  int frames = 0;
  while (!window->ReadPixels(shown) && frames < 60) {
    Step();
    ++frames;
  }
  ASSERT_TRUE(window->ReadPixels(shown)) << "shown within the hold's limit";
  EXPECT_EQ(Made() - before, 40u) << "each label made once, all before the screen showed";
  const size_t afterShown = Made();
  Step();
  EXPECT_EQ(Made(), afterShown);
  // The same screen drawn in one go, by a renderer that does not hold.
  auto direct = SdlRenderer::Offscreen({1080, 1920});
  ASSERT_TRUE(direct);
  engine().RenderTo(*direct);
  PixelBuffer whole;
  ASSERT_TRUE(direct->ReadPixels(whole));
  ASSERT_EQ(shown.width, whole.width);
  EXPECT_TRUE(shown.rgba == whole.rgba) << "the screen shown is the whole screen";
  engine().SetRenderer(nullptr);
}

// Holding changes nothing of the game's logic: a frame held runs its logic and its clock as one
// shown does.
TEST_F(HeldFrame, AHeldFrameRunsItsLogicAndClockAsAnyOther) {
  auto window = SdlRenderer::Offscreen({1080, 1920});
  ASSERT_TRUE(window);
  window->SetBackgroundRasters(true);
  TextEngine::Get().ClearCache();
  BuildLabels(40, "clock");
  engine().SetRenderer(window.get());
  int hookRuns = 0;
  engine().AddFrameHook([&] { ++hookRuns; });
  const double t0 = engine().clock().time();
  const uint64_t f0 = engine().clock().frameCount();
  PixelBuffer shown;
  Step();
  ASSERT_FALSE(window->ReadPixels(shown)) << "held";
  Step(4);
  EXPECT_EQ(hookRuns, 5);
  EXPECT_EQ(engine().clock().frameCount() - f0, 5u);
  EXPECT_NEAR(engine().clock().time() - t0, 5 * Engine::kFrameStep, 1e-9);
  engine().SetRenderer(nullptr);
}

}  // namespace

namespace {

// Work done ahead waits while a screen opens: not in the frames held for it, nor in the
// half-second after, so it never adds to the frames that show the screen.
TEST_F(HeldFrame, WorkDoneAheadWaitsUntilTheOpeningScreenHasSettled) {
  auto window = SdlRenderer::Offscreen({1080, 1920});
  ASSERT_TRUE(window);
  window->SetBackgroundRasters(true);
  TextEngine::Get().ClearCache();
  BuildLabels(40, "settle");
  engine().SetRenderer(window.get());
  bool done = false;
  engine().WarmUp([&] { done = true; });
  PixelBuffer shown;
  int frames = 0;
  while (!window->ReadPixels(shown) && frames < 60) {
    Step();
    ++frames;
    EXPECT_FALSE(done) << "not while the screen is held";
  }
  ASSERT_TRUE(window->ReadPixels(shown));
  Step(Engine::kSettleFrames - 2);
  EXPECT_FALSE(done) << "not while it settles";
  Step(6);
  EXPECT_TRUE(done);
  engine().SetRenderer(nullptr);
}

}  // namespace
