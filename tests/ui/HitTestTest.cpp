/*
 * Finds which node a screen point lands on when panels overlap, are switched off, are clipped by a
 * mask or are scaled. The tests build small trees under the canvas or the overlay, ask the UI
 * system for the hit at a point, and expect a given node, or null for a miss. Rectangles are given
 * in canvas units but the points are screen pixels, so the two agree just while the canvas scale
 * is 1; the last two tests change the screen and convert.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using uitest::UiFixture;

class HitTest : public UiFixture {};

// The back panel spans 0 to 500 and the front one 300 to 600, so (350, 350) lies in both and tests
// the order, while (550, 550) lies in the front one alone.
TEST_F(HitTest, LaterSiblingsAndChildrenLieOnTop) {
  Node* back = Panel(canvas(), "back", {0, 0, 500, 500});
  Node* child = Panel(*back, "child", {100, 100, 100, 100});
  Node* front = Panel(canvas(), "front", {300, 300, 300, 300});
  struct Case {
    Vec2 p;
    Node* expected;
  } cases[] = {
      {{50, 50}, back},     // only the back panel
      {{150, 150}, child},  // a child above its parent
      {{350, 350}, front},  // a later sibling above the earlier one
      {{550, 550}, front},
      {{900, 100}, nullptr},
  };
  for (auto& c : cases) EXPECT_EQ(engine().ui().HitTest(c.p), c.expected) << c.p.x << "," << c.p.y;
}

TEST_F(HitTest, OverlayIsHitBeforeTheCanvas) {
  Panel(canvas(), "panel", {0, 0, 1080, 1920});
  Node* ad = Panel(overlay(), "ad", {0, 0, 200, 200});
  EXPECT_EQ(engine().ui().HitTest({10, 10}), ad);
  EXPECT_EQ(engine().ui().HitTest({500, 500})->name(), "panel");
}

TEST_F(HitTest, OnlyActiveRaycastTargetsBlock) {
  Node* under = Panel(canvas(), "under", {0, 0, 400, 400});
  Node* over = Panel(canvas(), "over", {0, 0, 400, 400});
  EXPECT_EQ(engine().ui().HitTest({10, 10}), over);
  over->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(engine().ui().HitTest({10, 10}), under);
  // Put back before the next switch is tried, so that the miss that follows is due to the inactive
  // node alone. The same is done before the component is disabled.
  over->GetComponent<Image>()->raycastTarget = true;
  over->SetActive(false);
  EXPECT_EQ(engine().ui().HitTest({10, 10}), under);
  over->SetActive(true);
  over->GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(engine().ui().HitTest({10, 10}), under);
}

TEST_F(HitTest, InvisibleImageStillBlocks) {
  Panel(canvas(), "under", {0, 0, 400, 400});
  Node* blocker = Panel(canvas(), "blocker", {0, 0, 400, 400});
  blocker->GetComponent<Image>()->color = Color::Clear();
  EXPECT_EQ(engine().ui().HitTest({10, 10}), blocker);
}

// The flag is set on the parent while the node that was hit is its child, so the group has to be
// looked for up the tree from the node under the point.
TEST_F(HitTest, CanvasGroupWithoutRaycastsLetsInputThrough) {
  Node* under = Panel(canvas(), "under", {0, 0, 400, 400});
  Node* group = Box(canvas(), "group", {0, 0, 400, 400});
  Panel(*group, "inside", {0, 0, 400, 400});
  auto* cg = group->AddComponent<CanvasGroup>();
  EXPECT_NE(engine().ui().HitTest({10, 10}), under);
  cg->blocksRaycasts = false;
  EXPECT_EQ(engine().ui().HitTest({10, 10}), under);
}

TEST_F(HitTest, RectMaskClipsChildHits) {
  Node* under = Panel(canvas(), "under", {0, 0, 1080, 1000});
  Node* view = Box(canvas(), "view", {100, 100, 200, 200});
  view->AddComponent<RectMask>();
  Node* content = Panel(*view, "content", {0, 0, 200, 800});
  // The mask shows 100 to 300 on both axes, while the content runs on down to 900.
  EXPECT_EQ(engine().ui().HitTest({150, 150}), content);
  EXPECT_EQ(engine().ui().HitTest({150, 500}), under);  // the content's part outside the mask
}

TEST_F(HitTest, FollowsScaleOfTheCanvasAndNodes) {
  engine().SetScreenSize({540, 960});  // half a pixel per unit
  Node* n = Panel(canvas(), "n", {100, 100, 200, 200});
  n->rect().localScale = {2, 2};       // pivot top-left: now 100..500 units
  // In pixels the node spans 50 to 250: 240 is just inside, 260 is past the far edge and 40 is
  // short of the near one.
  EXPECT_EQ(engine().ui().HitTest({240, 240}), n);  // 480 units
  EXPECT_EQ(engine().ui().HitTest({260, 260}), nullptr);
  EXPECT_EQ(engine().ui().HitTest({40, 40}), nullptr);
}

// The height in units follows from the width: 1440 pixels on a 720 screen is 1440 * 1080 / 720 =
// 2160.
TEST_F(HitTest, TheCanvasIs1080UnitsWideOnEveryScreen) {
  struct Case {
    Vec2i screen;
    float height;  // of the canvas, in units
  } cases[] = {{{1080, 1920}, 1920}, {{720, 1280}, 1920}, {{540, 960}, 1920}, {{720, 1440}, 2160}, {{1200, 1600}, 1440}};
  Node* full = Box(canvas(), "full", {0, 0, 0, 0});
  full->rect().Stretch();
  // A 100-unit square whose centre is 3/4 across and 1/4 down the canvas.
  Node* probe = Panel(canvas(), "probe", {0, 0, 100, 100});
  for (auto& c : cases) {
    engine().SetScreenSize(c.screen);
    float scale = float(c.screen.x) / 1080.f;
    EXPECT_FLOAT_EQ(engine().canvasScale(), scale);
    EXPECT_EQ(engine().canvasSize(), (Vec2{1080, c.height})) << c.screen.x << "x" << c.screen.y;
    // World rectangles come out in pixels, so a box stretched over the canvas measures the same as
    // the screen.
    Rect r = full->WorldRect();
    EXPECT_NEAR(r.w, c.screen.x, 0.01f);
    EXPECT_NEAR(r.h, c.screen.y, 0.01f);
    probe->rect().Place({0.75f, 0.25f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Vec2 centre{0.75f * c.screen.x, 0.25f * c.screen.y};
    EXPECT_EQ(engine().ui().HitTest(centre), probe) << c.screen.x << "x" << c.screen.y;
    // The probe reaches 50 units from its centre; on the 720 screen that is 33.3 pixels, and the
    // point tested is 36.7 away. The stretched box lies under it too but takes no hits.
    EXPECT_EQ(engine().ui().HitTest(centre + Vec2{55 * scale, 0}), nullptr);  // past its right edge
  }
}
