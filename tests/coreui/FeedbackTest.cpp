#include <gtest/gtest.h>

#include <cmath>

#include "engine/Clock.h"
#include "engine/Node.h"
#include "game/core/BlackPanelManager.h"
#include "game/core/HudManager.h"
#include "game/core/PoolM.h"
#include "game/core/ToastManager.h"
#include "support/GameHarness.h"

using game::PoolM;

namespace {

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
    game.Wait(0.3);
  }
  EXPECT_EQ(ActiveToasts(), 3u);
  game.Wait(0.15);  // 1.05 s after the first
  EXPECT_EQ(ActiveToasts(), 2u);
  EXPECT_EQ(Pooled("ToastSample"), 1u);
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
  ASSERT_EQ(parent->childCount(), 1u);
  engine::Node* popup = parent->child(0);
  auto* hud = popup->GetComponent<game::HudSample>();
  ASSERT_NE(hud, nullptr);
  const float start = engine::Time::time();
  const float startY = popup->WorldPosition().y;
  EXPECT_EQ(hud->ls_放大缩小type, 1);

  int growFrames = 0, shrinkFrames = 0;
  float peak = 0;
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

  game.Wait(0.25 - (engine::Time::time() - start));
  EXPECT_FLOAT_EQ(popup->WorldPosition().y, startY) << "no rise before 0.3 s";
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
  game.Wait(0.3);
  EXPECT_FLOAT_EQ(black->alpha(), 1.f);
  EXPECT_EQ(done, 1);
  black->变透明(0, nullptr);
  EXPECT_FLOAT_EQ(black->alpha(), 0.f) << "a fade of no time is at once";
}

}  // namespace
