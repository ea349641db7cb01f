/*
 * Runs the game in a test harness and checks the timing, stacking and drawing order of toasts,
 * pop-up texts and the black overlay. A test builds its own GameHarness, lets five frames pass so
 * the managers are up, shows feedback through a manager and then moves game time on with Wait or
 * Frames. Results are read back from the managers' layer nodes, from the shared pool by sample
 * name, and in one test from rendered pixels. The waits within a test add up, so changing one
 * shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/platform/Window.h"
#include "game/core/BlackPanelManager.h"
#include "game/core/HudManager.h"
#include "game/core/PoolM.h"
#include "game/core/ToastManager.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerAd.h"
#include "support/GameHarness.h"

using game::PoolM;

namespace {

// Looks up with find, so asking about a sample that was never pooled gives 0 and adds no entry to
// the pool.
size_t Pooled(const char* name) {
  auto it = PoolM::Ins->pool.find(name);
  return it == PoolM::Ins->pool.end() ? 0 : it->second.size();
}

size_t ActiveToasts() {
  size_t n = 0;
  for (auto& c : game::ToastManager::ins->toastNode->children()) n += c->activeSelf();
  return n;
}

TEST(Toasts, EachOfThreeQuickToastsGoesBackOneSecondAfterItsOwnStart) {
  testsupport::GameHarness game;
  game.Frames(5);
  for (const char* text : {"一", "二", "三"}) {
    game::ToastManager::ins->Show(text);
    // The starts are 0, 0.3 and 0.6 s; after the loop the clock stands at 0.9 s, just short of the
    // first toast's end.
    game.Wait(0.3);
  }
  EXPECT_EQ(ActiveToasts(), 3u);
  game.Wait(0.15);  // 1.05 s after the first
  EXPECT_EQ(ActiveToasts(), 2u);
  EXPECT_EQ(Pooled("ToastSample"), 1u);
  // Now 1.65 s: the second toast ended at 1.3 s and the third at 1.6 s.
  game.Wait(0.6);
  EXPECT_EQ(ActiveToasts(), 0u);
  EXPECT_EQ(Pooled("ToastSample"), 3u);
  game::ToastManager::ins->Show("四");
  EXPECT_EQ(Pooled("ToastSample"), 2u) << "the next toast reuses a pooled one";
  EXPECT_EQ(game::ToastManager::History().back(), "四");
}

// Growth, rise and fade are counted in frames; the return to the pool in seconds.
TEST(PopUpText, GrowsShrinksRisesFadesAndGoesBackAtOnePointThreeSeconds) {
  testsupport::GameHarness game;
  game.Frames(5);
  engine::Node* parent = game.engine().canvas().AddChild("Anchor");
  parent->rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  game::HudManager::ins->HUDPopup(parent, "时长限制", engine::Color{255, 0, 0, 255}, parent->WorldPosition());
  engine::Node* layer = game::HudManager::ins->hudNode;
  ASSERT_EQ(layer->childCount(), 1u) << "pop-ups are drawn on the feedback layer, above the ads";
  engine::Node* popup = layer->child(0);
  auto* hud = popup->GetComponent<game::HudSample>();
  ASSERT_NE(hud, nullptr);
  const float start = engine::Time::time();
  const float startY = popup->WorldPosition().y;
  EXPECT_EQ(hud->ls_放大缩小type, 1);

  int growFrames = 0, shrinkFrames = 0;
  float peak = 0;
  // The limit of 30 frames turns a phase that never ends into a failed count instead of a hang.
  // The peak is read after each frame; eight steps of 1.1 give about 2.14.
  while (hud->ls_放大缩小type == 1 && growFrames < 30) {
    game.Frames(1);
    ++growFrames;
    peak = std::max(peak, popup->rect().localScale.x);
  }
  while (hud->ls_放大缩小type == 2 && shrinkFrames < 30) {
    game.Frames(1);
    ++shrinkFrames;
  }
  EXPECT_EQ(growFrames, 8);
  EXPECT_NEAR(peak, std::pow(1.1f, 8.f), 1e-3);
  EXPECT_NEAR(shrinkFrames, 8, 1);
  EXPECT_NEAR(popup->rect().localScale.x, 1.f, 0.1f);

  // Each wait is the time left to a mark measured from start, so the frames used up by the loops
  // above do not push the later checks back.
  game.Wait(0.25 - (engine::Time::time() - start));
  EXPECT_FLOAT_EQ(popup->WorldPosition().y, startY) << "no rise before 0.3 s";
  // From 0.3 to 0.5 s is 0.2 s, or 12 frames at 60 a second; y grows downwards, so the rise is
  // startY minus the present y.
  game.Wait(0.5 - (engine::Time::time() - start));
  EXPECT_NEAR(startY - popup->WorldPosition().y, 12, 1.5) << "one unit a frame from 0.3 s";
  EXPECT_FLOAT_EQ(hud->a, 1.f);
  game.Wait(1.2 - (engine::Time::time() - start));
  EXPECT_NEAR(hud->a, 1 - 0.05f * 12, 0.06f) << "0.05 a frame from 1.0 s";
  EXPECT_TRUE(popup->activeSelf());
  game.Wait(1.32 - (engine::Time::time() - start));
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(Pooled("HudSample"), 1u);
}

// Feedback shown while others are still up stacks upwards: the newest at its place, the older
// ones above it, none on top of another.
TEST(Feedback, ToastsAndPopUpsShownTogetherStackUpwards) {
  testsupport::GameHarness game;
  game.Frames(5);
  engine::Node* anchor = game.engine().canvas().AddChild("Anchor");
  anchor->rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  struct Case {
    const char* what;
    std::function<void(const char*)> show;
    engine::Node* layer;
  };
  const Case cases[] = {
      {"toast", [](const char* t) { game::ToastManager::ins->Show(t); }, game::ToastManager::ins->toastNode},
      {"pop-up",
       [anchor](const char* t) {
         game::HudManager::ins->HUDPopup(anchor, t, engine::Color{228, 58, 44, 255}, anchor->WorldPosition());
       },
       game::HudManager::ins->hudNode},
  };
  for (const Case& c : cases) {
    // No frame runs between the three calls or before the rects are read, so the places must
    // already be right when the show call returns.
    for (const char* text : {"一", "二", "三"}) c.show(text);
    std::vector<engine::Rect> shown;
    for (auto& n : c.layer->children())
      if (n->activeSelf()) shown.push_back(n->WorldRect());
    ASSERT_EQ(shown.size(), 3u) << c.what;
    std::sort(shown.begin(), shown.end(), [](auto& a, auto& b) { return a.y < b.y; });
    for (size_t i = 1; i < shown.size(); ++i)
      EXPECT_GE(shown[i].y, shown[i - 1].bottom()) << c.what << " " << i << " overlaps the one above";
    game.Wait(1.5);
  }
}

// Toasts keep clear of the screens' bottom controls (their page and mode buttons, in the band
// kept free of ads): one toast, and a stack of three, all lie above that band, at both sizes.
TEST(Feedback, ToastsStayAboveTheBottomControlsBand) {
  for (engine::Vec2i screen : {engine::Vec2i{1080, 1920}, engine::Vec2i{720, 1280}, engine::Vec2i{1080, 2340}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    testsupport::HarnessOptions options;
    options.screen = screen;
    testsupport::GameHarness game(options);
    game.Frames(5);
    const float scale = game.engine().canvasScale();
    // kControlsBand is in canvas units and world rects are in screen pixels, so the band is scaled
    // before it is taken off the screen height.
    const float bandTop = float(screen.y) - game::ToastManager::kControlsBand * scale;
    for (int count : {1, 3}) {
      for (int i = 0; i < count; ++i) game::ToastManager::ins->Show("广告位 b" + std::to_string(i) + " 未加载");
      game.Wait(0.6);
      int shown = 0;
      for (auto& c : game::ToastManager::ins->toastNode->children()) {
        if (!c->activeSelf()) continue;
        ++shown;
        const engine::Rect r = c->WorldRect();
        EXPECT_LE(r.bottom(), bandTop) << count << " toasts: one reaches into the bottom band";
        EXPECT_GE(r.y, 0.f);
      }
      EXPECT_EQ(shown, count);
      // With the 0.6 s above this makes 1.6 s, past a toast's life; otherwise the single toast
      // would still be counted with the stack of three.
      game.Wait(1);
    }
  }
}

// Banners stacked down the whole screen, a toast shown: it lies over the bottom ads and is drawn
// above them, in its own colour.
TEST(Feedback, AToastOverAFullBannerStackIsDrawnAboveTheAds) {
  testsupport::GameHarness game;
  game.Frames(5);
  sdk::ads::AdNetwork& net = sdk::ads::AdNetwork::Get();
  sdk::ads::AdSettings settings = net.settings();
  settings.latencyMin = settings.latencyMax = 0;
  settings.fillRate = 1;
  net.SetSettings(settings);
  if (!net.initialised()) net.InitSdk("a1b2c3d4e5f607", "0123456789abcdef0123456789abcdef");
  std::vector<std::pair<std::string, int>> stack;
  // Tops at 150, 427, 704, 981, 1258 and 1535: six banners 20 px apart. The next, at 1812, would
  // end at 2069, below the 1920 px screen.
  for (int y = 150; y + 257 <= 1920; y += 257 + 20) {
    std::string id = "stack" + std::to_string(stack.size());
    net.banner().LoadBannerAd(id, {{sdk::ads::extra::kBannerAdSize, sdk::ads::AdSize{1030, 257, false}}});
    stack.emplace_back(id, y);
  }
  game.Frames(2);
  for (auto& [id, y] : stack) net.banner().ShowBannerAd(id, sdk::ads::AdRect{25, y, 1030, 257, false});
  game.Frames(2);
  game::ToastManager::ins->Show("广告位 b1 未加载");
  game.Wait(0.6);  // open all the way
  engine::Node* toast = nullptr;
  for (auto& c : game::ToastManager::ins->toastNode->children())
    if (c->activeSelf()) toast = c.get();
  ASSERT_NE(toast, nullptr);
  const engine::Rect t = toast->WorldRect();
  // A point of the toast's plate beside its text, and the ad that lies under it.
  const engine::Vec2 probe{t.x + t.w * 0.08f, t.center().y};
  // Stays null if the probe falls in a 20 px gap; the assertion then stops the test before it can
  // judge the plate against bare background.
  engine::Node* under = nullptr;
  for (auto& [id, y] : stack)
    if (engine::Node* ad = net.ViewOf(id); ad && ad->WorldRect().Contains(probe)) under = ad;
  ASSERT_NE(under, nullptr) << "the toast at y " << t.y << " should lie over the stack";
  auto renderer = engine::CreateOffscreenRenderer(game.engine().screenSize());
  game.engine().RenderTo(*renderer);
  engine::PixelBuffer px;
  ASSERT_TRUE(renderer->ReadPixels(px));
  // Rows of four bytes a pixel: at width 1080 the point (100, 900) starts at byte (900 * 1080 +
  // 100) * 4 = 3888400.
  const uint8_t* p = &px.rgba[size_t((int(probe.y) * px.width + int(probe.x)) * 4)];
  // The toast's dark navy plate, not the ad's light strip beneath it.
  EXPECT_LT(std::max({p[0], p[1], p[2]}), 110) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
  EXPECT_GT(p[2], p[0]);
}

TEST(BlackOverlay, FadesAndCallsItsActionWhenTheTimeIsUp) {
  testsupport::GameHarness game;
  game.Frames(5);
  auto* black = game::BlackPanelManager::ins;
  ASSERT_NE(black, nullptr);
  game.Wait(1.1);  // the login panel's fade has run out
  int done = 0;
  black->变黑(0.5f, [&] { ++done; });
  game.Wait(0.25);
  EXPECT_NEAR(black->alpha(), 0.5f, 0.05f);
  EXPECT_EQ(done, 0);
  // 0.55 s in all, past the 0.5 s fade; a count of exactly 1 also shows that the action has not
  // been run twice.
  game.Wait(0.3);
  EXPECT_FLOAT_EQ(black->alpha(), 1.f);
  EXPECT_EQ(done, 1);
  // No frame runs before the check, so the alpha must be set within the call itself.
  black->变透明(0, nullptr);
  EXPECT_FLOAT_EQ(black->alpha(), 0.f) << "a fade of no time is at once";
}

}  // namespace
