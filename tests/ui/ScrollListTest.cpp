/*
 * Scrolls lists of up to ten thousand items that are shown through a handful of reused nodes. The
 * list asks its factory for a node when it has none to spare and its fill callback to dress a node
 * for an index; the fixture counts the first and records the second. Tests set a count, move the
 * offset by code, drag or wheel, then compare the indices filled and the places of the items. Both
 * callbacks have to be set before the count, since setting it fills the visible items at once.
 */
#include <gtest/gtest.h>

#include <map>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/Log.h"
#include "engine/ui/ScrollList.h"

using namespace engine;
using uitest::UiFixture;

// A 400x500 list at (100, 100) whose items are 100 units long; each fill names the item.
class ScrollLists : public UiFixture {
 protected:
  ScrollList* list = nullptr;
  // Factory calls over the list's whole life; if it stays small while the list jumps about, nodes
  // are being reused.
  int made = 0;
  std::vector<int> filled;
  void Make(ScrollList::Direction dir, Vec2 view = {400, 500}, int lineCount = 1) {
    Node* n = Box(canvas(), "Rect", {100, 100, view.x, view.y});
    list = n->AddComponent<ScrollList>();
    list->direction = dir;
    list->lineCount = lineCount;
    list->itemFactory = [this] {
      ++made;
      auto item = Node::Create("item");
      // The list takes its item size from this, as no size is set on the list itself.
      item->rect().sizeDelta = {100, 100};
      item->AddComponent<Image>();
      return item;
    };
    list->fillItem = [this](int i, Node* item) {
      filled.push_back(i);
      item->setName("item " + std::to_string(i));
    };
    Step();
  }
  // Every visible item shows the index it is placed for.
  void ExpectConsistent() {
    // Walks the whole count; an index out of view has no node and gives null, so it is passed
    // over.
    for (int i = 0; i < list->count(); ++i)
      if (Node* n = list->ItemAt(i)) {
        EXPECT_EQ(n->name(), "item " + std::to_string(i));
        EXPECT_TRUE(n->activeSelf());
      }
  }
};

TEST_F(ScrollLists, TenThousandItemsMakeOnlyTheVisibleOnes) {
  Make(ScrollList::Direction::Vertical);
  list->SetCount(10000);
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4}));
  // The 500 view holds five items of 100, and a sixth is needed when the first and last are both
  // cut, as at offset 150.
  EXPECT_LE(list->createdItems(), 6u);
  EXPECT_EQ(list->ItemAt(0)->WorldRect(), (Rect{100, 100, 100, 100}));
  filled.clear();
  list->SetScrollOffset(150);  // items 1..6 in view
  // Items 1 to 4 were in view before and keep their nodes without a new fill; the two that came
  // into view are filled.
  EXPECT_EQ(filled, (std::vector<int>{5, 6}));
  EXPECT_EQ(list->ItemAt(0), nullptr);
  // 100 for the list's top, plus 100 for item 1, less the offset of 150.
  EXPECT_EQ(list->ItemAt(1)->WorldRect().y, 50);
  ExpectConsistent();
  // Far jumps leave no item in common with the view before, so the nodes have to be filled anew.
  // Position 1 is the top of the list and 0 its end.
  for (float pos : {0.5f, 0.f, 0.25f, 1.f}) {
    list->SetVerticalNormalizedPosition(pos);
    ExpectConsistent();
  }
  list->SetVerticalNormalizedPosition(0);  // the end
  ASSERT_NE(list->ItemAt(9999), nullptr);
  EXPECT_EQ(list->ItemAt(9999)->WorldRect().bottom(), 600);
  EXPECT_LE(made, 6);
  EXPECT_LE(list->content()->childCount(), 6u);
}

TEST_F(ScrollLists, SetCountRefillsTheVisibleItemsAndShrinksSafely) {
  Make(ScrollList::Direction::Vertical);
  list->SetCount(100);
  list->SetVerticalNormalizedPosition(0);
  filled.clear();
  // The same count again still refills what is in view, which is how changed data gets shown.
  list->SetCount(100);
  EXPECT_EQ(filled, (std::vector<int>{95, 96, 97, 98, 99}));
  list->SetCount(3);  // the offset comes back within the shorter list
  // Three items take 300 of the 500 view, so there is nothing to scroll and the old offset of 9500
  // falls back to 0.
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
  ASSERT_NE(list->ItemAt(2), nullptr);
  EXPECT_EQ(list->ItemAt(3), nullptr);
  ExpectConsistent();
  int active = 0;
  // Counts active children, not children, since nodes left over from the longer list may stay in
  // the content, switched off.
  for (auto& ch : list->content()->children()) active += ch->activeSelf();
  EXPECT_EQ(active, 3);
  filled.clear();
  list->RefreshCells();
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2}));
  list->SetCount(0);
  active = 0;
  for (auto& ch : list->content()->children()) active += ch->activeSelf();
  EXPECT_EQ(active, 0);
}

TEST_F(ScrollLists, HorizontalListWithSpacingAndLines) {
  Make(ScrollList::Direction::Horizontal, {500, 300}, 2);
  list->spacing = {20, 10};
  list->SetCount(20);  // 10 columns of 2
  // Items go down a column before the next one starts: item 1 lies at 100 + 100 + 10 = 210 down,
  // and item 2 opens the second column at 100 + 100 + 20 = 220 across.
  EXPECT_EQ(list->ItemAt(1)->WorldRect(), (Rect{100, 210, 100, 100}));
  EXPECT_EQ(list->ItemAt(2)->WorldRect(), (Rect{220, 100, 100, 100}));
  // Ten columns of 100 with nine gaps of 20, in a 500 view.
  EXPECT_FLOAT_EQ(list->maxScrollOffset(), 1180 - 500);
  list->SetNormalizedPosition({1, 0});
  ASSERT_NE(list->ItemAt(19), nullptr);
  EXPECT_FLOAT_EQ(list->ItemAt(19)->WorldRect().right(), 600);
  EXPECT_FLOAT_EQ(list->normalizedPosition().x, 1);
  // With two items to a column, index 4 starts column 2, and 2 * (100 + 20) = 240.
  list->ScrollToIndex(4);  // column 2
  EXPECT_FLOAT_EQ(list->scrollOffset(), 240);
  ExpectConsistent();
}

TEST_F(ScrollLists, DragScrollsWithInertiaAndItemButtonsGetNoClick) {
  Make(ScrollList::Direction::Vertical);
  int clicks = 0;
  list->fillItem = [&](int i, Node* item) {
    item->setName("item " + std::to_string(i));
    auto* b = item->GetComponent<Button>();
    // A reused node comes back here with its button and listener still on it. The button is
    // therefore added once and the old listeners dropped, or one tap would count several clicks.
    if (!b) b = item->AddComponent<Button>();
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([&clicks] { ++clicks; });
  };
  list->SetCount(1000);
  Drag({150, 500}, {150, 200}, 6);
  float afterDrag = list->scrollOffset();
  EXPECT_GE(afterDrag, 299);  // the drag itself, plus the first frame of coasting
  EXPECT_EQ(clicks, 0);
  Step(30);
  EXPECT_GT(list->scrollOffset(), afterDrag);  // it coasts on
  float coasted = list->scrollOffset();
  // Long enough for the coasting to die out; the tap below needs a list at rest.
  Step(600);
  EXPECT_LT(list->scrollOffset() - coasted, 2000);  // and comes to rest
  EXPECT_FLOAT_EQ(list->motion.velocity.x, 0);
  ExpectConsistent();
  Tap({150, 150});  // a plain tap still reaches an item's button
  EXPECT_EQ(clicks, 1);
  // A wobble below the drag threshold is still a tap, and the list stays put.
  Step(600);
  float before = list->scrollOffset();
  // Six units of movement: the press still counts as a click, the second one.
  Drag({150, 150}, {150, 156}, 2);
  EXPECT_EQ(clicks, 2);
  EXPECT_FLOAT_EQ(list->scrollOffset(), before);
}

TEST_F(ScrollLists, WheelScrollsTheListUnderThePointer) {
  Make(ScrollList::Direction::Vertical);
  list->SetCount(50);
  Wheel({150, 300}, -2);  // towards the user: further down the list
  EXPECT_FLOAT_EQ(list->scrollOffset(), 2 * list->scrollSensitivity);
  // Five notches back from two would pass the top, so the offset is held at 0.
  Wheel({150, 300}, 5);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
  Wheel({900, 1500}, -2);  // not over the list
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
}

TEST_F(ScrollLists, ItemSizeComesFromTheFirstItemAndAFailingFactoryIsReported) {
  Make(ScrollList::Direction::Vertical);
  list->SetCount(10);
  EXPECT_EQ(list->itemSize, (Vec2{100, 100}));
  Node* n = Box(canvas(), "broken", {0, 0, 100, 100});
  auto* broken = n->AddComponent<ScrollList>();
  // A null node must end in a log entry and an empty list, not a crash.
  broken->itemFactory = [] { return std::unique_ptr<Node>(); };
  broken->SetCount(5);
  EXPECT_EQ(broken->createdItems(), 0u);
  EXPECT_TRUE(Log::Contains("the item factory made no item"));
}

TEST_F(ScrollLists, FillThatThrowsIsLoggedAndTheOthersAreFilled) {
  Make(ScrollList::Direction::Vertical);
  // The throw comes before the index is recorded, so item 1 is missing from the list while those
  // after it prove that filling went on.
  list->fillItem = [this](int i, Node*) {
    if (i == 1) throw std::runtime_error("bad row");
    filled.push_back(i);
  };
  list->SetCount(5);
  EXPECT_EQ(filled, (std::vector<int>{0, 2, 3, 4}));
}
