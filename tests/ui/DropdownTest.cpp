/*
 * Drives a five-option dropdown through simulated taps and drags and checks its value, caption,
 * popup list and scrollbar. SetUp leaves the list closed after one frame, so tests that need the
 * list open it by tapping {300, 140}, the middle of the control. Step() then runs a frame wherever
 * a result is only expected after an update.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiFixture;

class Dropdowns : public UiFixture {
 protected:
  Dropdown* dd = nullptr;
  Text* caption = nullptr;
  std::vector<int> changes;
  void SetUp() override {
    Node* n = Panel(canvas(), "dropdown", {100, 100, 400, 80});
    // Nothing here hands this Text to the dropdown; the tests rely on it finding the caption in
    // its own child.
    Node* label = Box(*n, "Label", {0, 0, 400, 80});
    caption = label->AddComponent<Text>();
    dd = n->AddComponent<Dropdown>();
    dd->itemHeight = 100;
    dd->visibleItems = 3;
    dd->AddOptions({"a", "b", "c", "d", "e"});
    // Attached after AddOptions, so changes holds only what the test itself causes.
    dd->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
    Step();
  }
  Scrollbar* Bar() { return dd->listScrollRect()->verticalScrollbar(); }
};

TEST_F(Dropdowns, CaptionShowsTheSelectedOption) {
  EXPECT_EQ(caption->text, "a");
  dd->SetValue(3);
  EXPECT_EQ(caption->text, "d");
  dd->SetValue(99);  // clamped to the last option
  EXPECT_EQ(dd->value(), 4);
  EXPECT_EQ(changes, (std::vector<int>{3, 4}));
  dd->SetValueWithoutNotify(0);
  EXPECT_EQ(caption->text, "a");
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(Dropdowns, TapOpensAListBelowAboveEverythingAndAnOptionTapSelectsIt) {
  Tap({300, 140});
  ASSERT_TRUE(dd->IsExpanded());
  Node* list = dd->list();
  EXPECT_EQ(list->parent(), &canvas());
  EXPECT_EQ(list->GetSiblingIndex(), int(canvas().childCount()) - 1);
  // The top edge is the control's bottom, 100 + 80 = 180, and the height is visibleItems *
  // itemHeight = 3 * 100.
  EXPECT_EQ(list->WorldRect(), (Rect{100, 180, 400, 300}));
  Step();
  Tap({300, 180 + 150});  // second item
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(dd->value(), 1);
  EXPECT_EQ(caption->text, "b");
}

TEST_F(Dropdowns, TappingOutsideClosesWithoutChange) {
  Tap({300, 140});
  Step();
  Tap({900, 1500});
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_TRUE(changes.empty());
  Step();
  // The full-screen tap catcher is looked up a frame after closing, so its removal may finish
  // during that Step().
  EXPECT_EQ(canvas().FindDeep("Blocker"), nullptr);
}

TEST_F(Dropdowns, ScrollbarValueFollowsItsDirection) {
  struct Case {
    Scrollbar::Direction dir;
    float atTop, atBottom;
  } cases[] = {{Scrollbar::Direction::BottomToTop, 1, 0}, {Scrollbar::Direction::TopToBottom, 0, 1}};
  for (auto& c : cases) {
    dd->scrollbarDirection = int(c.dir);
    Tap({300, 140});
    ASSERT_TRUE(dd->IsExpanded());
    ScrollRect* sr = dd->listScrollRect();
    EXPECT_FLOAT_EQ(Bar()->value(), c.atTop) << int(c.dir);
    EXPECT_FLOAT_EQ(sr->offset().y, 0);
    // Setting the bar scrolls the list at the next update.
    Bar()->SetValue(c.atBottom);
    Step();
    // Five options of 100 make 500 of content in a 300 view, which leaves 200 to scroll; halfway
    // is therefore 100.
    EXPECT_FLOAT_EQ(sr->offset().y, 200) << int(c.dir);
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 0);
    // Halfway shows the middle of the options.
    Bar()->SetValue(0.5f);
    Step();
    EXPECT_FLOAT_EQ(sr->offset().y, 100) << int(c.dir);
    // Scrolling the list moves the bar.
    sr->SetVerticalNormalizedPosition(1);
    // No Step() comes before this check: the list moves the bar at once, while the bar moves the
    // list only on update.
    EXPECT_FLOAT_EQ(Bar()->value(), c.atTop);
    // Closing here makes the next case open a new list, which picks up its own scrollbarDirection.
    dd->Hide();
    Step();
  }
}

TEST_F(Dropdowns, DraggingTheListScrollsItAndSelectsNothing) {
  Tap({300, 140});
  Step();
  // Starts on the third item and ends 150 higher, still inside the list, so a release treated as a
  // tap would select an option.
  Drag({300, 450}, {300, 300}, 5);
  EXPECT_TRUE(dd->IsExpanded());
  EXPECT_GT(dd->listScrollRect()->offset().y, 100);
  EXPECT_TRUE(changes.empty());
}

TEST_F(Dropdowns, TemplateGivesTheListItsLook) {
  Node* tmpl = Box(*dd->node(), "Template", {0, 80, 400, 250});
  tmpl->SetActive(false);
  tmpl->AddComponent<Image>()->color = Color{1, 2, 3, 255};
  Node* item = Box(*tmpl, "Item", {0, 0, 400, 50});
  Node* label = Box(*item, "Item Label", {60, 0, 300, 50});
  auto* t = label->AddComponent<Text>();
  t->fontSize = 22;
  Node* bar = Box(*tmpl, "Scrollbar", {380, 0, 20, 250});
  bar->AddComponent<Scrollbar>()->direction = Scrollbar::Direction::TopToBottom;
  Tap({300, 140});
  ASSERT_TRUE(dd->IsExpanded());
  EXPECT_FLOAT_EQ(dd->list()->Size().y, 250);
  EXPECT_EQ(dd->list()->GetComponent<Image>()->color, (Color{1, 2, 3, 255}));
  Node* first = dd->list()->FindDeep("Item 0: a");
  ASSERT_NE(first, nullptr);
  // The template's 50 wins over the itemHeight of 100 from SetUp, as its height of 250 does over
  // three visible items.
  EXPECT_FLOAT_EQ(first->Size().y, 50);
  EXPECT_EQ(first->FindDeep("Item Label")->GetComponent<Text>()->fontSize, 22);
  EXPECT_EQ(Bar()->direction, Scrollbar::Direction::TopToBottom);
}

TEST_F(Dropdowns, DestroyingTheDropdownClosesItsList) {
  Tap({300, 140});
  Node* list = dd->list();
  ASSERT_NE(list, nullptr);
  dd->node()->Destroy();
  // The list is a child of the canvas, not of the dropdown, so it goes only because the dropdown
  // closes it.
  EXPECT_TRUE(list->destroyed());
  Step();
  EXPECT_EQ(canvas().FindDeep("Blocker"), nullptr);
}

TEST_F(Dropdowns, ListDestroyedByOthersIsForgotten) {
  Tap({300, 140});
  dd->list()->Destroy();
  EXPECT_FALSE(dd->IsExpanded());
  Step();
  EXPECT_EQ(canvas().FindDeep("Blocker"), nullptr);
  // Opening again works only if the dropdown dropped its pointer to the destroyed list and no
  // blocker still covers it.
  Tap({300, 140});
  EXPECT_TRUE(dd->IsExpanded());
}
