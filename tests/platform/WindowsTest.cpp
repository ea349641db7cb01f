// The platform's own windows on two screen shapes: every button lies on the screen and is the
// first thing a tap at its centre reaches. Each window is also written as a picture to
// build/.../platform-windows/ for a look.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/app/Session.h"
#include "engine/runner/UiQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "platform/PlatformFixture.h"
#include "sdk/publisher/Achievements.h"
#include "sdk/publisher/Moments.h"
#include "sdk/publisher/NoticeBoard.h"

namespace {
using namespace platform_test;
namespace pub = sdk::publisher;

struct Shape {
  const char* name;
  engine::Vec2i screen;
};

// One case: `open` drives a freshly booted game until the window is up, and `root` is then looked
// up by name on the overlay.
struct Window {
  const char* name;
  const char* root;  // the window's node on the overlay
  std::function<void(GatewayFixture&)> open;
};

// Replaces the base SetUp with an empty one, since the screen size is fixed when the harness is
// built and the test boots a new game for each pair of shape and window.
struct Windows : GatewayFixture {
  void SetUp() override {}
  void BootOn(engine::Vec2i screen) {
    // The old harness is destroyed before the new one is built, so two games never exist side by
    // side.
    game.reset();
    auto o = GatewayOnly();
    o.screen = screen;
    game = std::make_unique<testsupport::GameHarness>(o);
    m = game::TapTapManager::ins;
  }
};

TEST_F(Windows, EveryButtonIsOnScreenAndTakesItsTap) {
  const Shape shapes[] = {{"9x16", {1080, 1920}}, {"3x4", {1200, 1600}}};
  const Window windows[] = {
      {"account", pub::Account::kWindowName,
       [](GatewayFixture& f) {
         f.LoginAs("小明", 2);
         f.LoginAs("Alice", 3);
         // This third login is never answered, so its window is still open when the buttons are
         // checked.
         f.m->LoginAsync();
         pub::Account::Get().ChooseAvatar(4);
       }},
      {"feed", pub::Moments::kFeedName,
       [](GatewayFixture& f) {
         f.LoginAs("小明", 2);
         pub::Moments::Get().Publish(pub::Orientation::Portrait, {"shots/first_banner.png"}, "今天关掉了 100 个广告！");
         pub::Moments::Get().SendPublish();
         f.LoginAs("Alice", 3);
         f.m->PublishTapMoment();
         pub::Moments::Get().SendPublish();
         f.m->OpenTapMoment();
       }},
      {"publish", pub::Moments::kPublishName, [](GatewayFixture& f) { f.m->PublishTapMoment(); }},
      {"message", pub::Moments::kMessageName, [](GatewayFixture& f) { f.m->CloseTapMoment("已完成"); }},
      {"notices", pub::NoticeBoard::kWindowName,
       [](GatewayFixture& f) {
         f.m->OpenTapBillBoard();
         f.game->Frames(2);
       }},
      {"achievements", pub::Achievements::kPageName,
       [](GatewayFixture& f) {
         f.LoginAs("小明");
         f.m->Reach("first_close");
         f.m->GrowSteps(12);
         f.game->Frames(3);
         f.m->ShowAchievementPage();
       }},
  };
  auto dir = std::filesystem::path(AC_BINARY_DIR) / "platform-windows";
  std::filesystem::create_directories(dir);
  for (auto& shape : shapes) {
    for (auto& w : windows) {
      SCOPED_TRACE(std::string(w.name) + " on " + shape.name);
      // Two shapes and six windows give twelve boots, so no case starts with a window left open by
      // the one before.
      BootOn(shape.screen);
      w.open(*this);
      game->Frames(2);
      engine::Node* root = game->engine().overlay().Find(w.root);
      // A missing root ends the whole test, because the code below dereferences it; the EXPECT
      // checks let the remaining buttons and windows run.
      ASSERT_NE(root, nullptr);
      std::vector<engine::Button*> buttons;
      root->GetComponentsInChildren(buttons, false);
      EXPECT_FALSE(buttons.empty());
      engine::Vec2i s = game->engine().screenSize();
      for (engine::Button* b : buttons) {
        engine::Vec2 c = engine::ScreenCentre(*b->node());
        // Only the centre is tested, with strict bounds: on 1080x1920 an x of 0 or 1080 fails,
        // while a button whose edge hangs off the screen still passes.
        EXPECT_TRUE(c.x > 0 && c.y > 0 && c.x < float(s.x) && c.y < float(s.y)) << b->node()->name();
        engine::Node* hit = game->engine().ui().HitTest(c);
        // A hit on a descendant, such as a label inside the button, counts as the button's own; a
        // null hit fails and is reported as "nothing".
        EXPECT_TRUE(hit && (hit == b->node() || hit->IsChildOf(b->node()))) << b->node()->name() << " is covered by "
                                                                             << (hit ? hit->name() : "nothing");
      }
      std::string error;
      // The shape is part of the file name, as in account_9x16.png, so the two pictures of one
      // window don't overwrite each other.
      EXPECT_TRUE(game->session().Screenshot(dir / (std::string(w.name) + "_" + shape.name + ".png"), error)) << error;
    }
  }
}

}  // namespace
