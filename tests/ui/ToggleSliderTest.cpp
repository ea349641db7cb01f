/*
 * Exercises the controls that hold a value: toggles in groups, sliders and a scrollbar. The toggle
 * fixture builds a row sharing one group and logs their events in a single list; the slider
 * fixture builds a track with a fill and a handle. Tests tap, drag or set a value, then read the
 * state, the events and the anchors by which the parts are placed. The scrollbar test works on a
 * bare node tree, with no engine and no frames, so its setters have to take effect at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using uitest::UiFixture;

class Toggles : public UiFixture {
 protected:
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> togs;
  // The toggle's index and "+" for on or "-" for off. One list for the whole row shows the order
  // of events between toggles too.
  std::vector<std::string> events;
  // Appends to the toggle list, so a test that calls it again has to destroy the old group and
  // clear the list first.
  void MakeGroup(int n, bool allowOff) {
    Node* g = Box(canvas(), "group", {0, 0, 1080, 200});
    group = g->AddComponent<ToggleGroup>();
    group->allowSwitchOff = allowOff;
    for (int i = 0; i < n; ++i) {
      Node* t = Panel(*g, "tog" + std::to_string(i), {float(i) * 200, 0, 150, 150});
      Node* check = Panel(*t, "check", {0, 0, 50, 50});
      auto* tog = t->AddComponent<Toggle>();
      tog->SetGraphic(check->GetComponent<Image>());
      tog->SetGroup(group);
      tog->onValueChanged.AddListener([this, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
      togs.push_back(tog);
    }
    Step();
  }
  // Inside toggle i and clear of its check mark: toggle 2 spans 400 to 550, its mark ends at 450,
  // and the point is at 500.
  Vec2 At(int i) { return {float(i) * 200 + 100, 100}; }
};

TEST_F(Toggles, GroupStartsWithOneOnAndKeepsOnlyOne) {
  MakeGroup(3, false);
  EXPECT_TRUE(togs[0]->isOn());  // a group that cannot be empty turns its first on
  // Drops the event of the first toggle being turned on by the group itself.
  events.clear();
  Tap(At(2));
  EXPECT_FALSE(togs[0]->isOn());
  EXPECT_TRUE(togs[2]->isOn());
  // The toggle that goes off reports before the one that comes on.
  EXPECT_EQ(events, (std::vector<std::string>{"0-", "2+"}));
  // The check mark of the toggle that went off is hidden.
  EXPECT_FALSE(togs[0]->graphic()->enabled());
  EXPECT_TRUE(togs[2]->graphic()->enabled());
}

TEST_F(Toggles, TappingTheOnlyOnToggleKeepsItOnUnlessSwitchOffIsAllowed) {
  struct Case {
    bool allowOff;
    bool onAfter;
  } cases[] = {{false, true}, {true, false}};
  for (auto& c : cases) {
    MakeGroup(2, c.allowOff);
    // Puts both cases in the same state, with toggle 0 on, since a group that may be empty need
    // not turn one on itself.
    togs[0]->SetIsOn(true);
    Tap(At(0));
    EXPECT_EQ(togs[0]->isOn(), c.onAfter) << c.allowOff;
    // The next case makes another group in the same place, and the pointers in the list are dead
    // once this one is destroyed.
    canvas().FindDeep("group")->Destroy();
    Step();
    togs.clear();
  }
}

TEST_F(Toggles, WithoutNotifyChangesStateSilently) {
  MakeGroup(2, true);
  events.clear();
  togs[1]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(togs[1]->isOn());
  EXPECT_TRUE(events.empty());
  // With its listener gone, toggle 0 comes on unheard, and what is left is toggle 1 going off.
  // That one was turned on silently, yet being switched off by the group is still reported.
  togs[0]->onValueChanged.RemoveAllListeners();
  togs[0]->SetIsOn(true);
  EXPECT_FALSE(togs[1]->isOn());
  EXPECT_EQ(events, (std::vector<std::string>{"1-"}));
}

TEST_F(Toggles, InactiveMembersDoNotTakePart) {
  MakeGroup(3, false);
  togs[1]->node()->SetActive(false);
  // Two toggles are now on, 0 and the inactive 1. Turning 2 on puts 0 out but must pass over 1.
  togs[1]->SetIsOnWithoutNotify(true);
  togs[2]->SetIsOn(true);
  EXPECT_TRUE(togs[1]->isOn());  // not in play while inactive
  EXPECT_FALSE(togs[0]->isOn());
}

TEST_F(Toggles, DestroyingTheGroupOrAMemberLeavesNoDanglingLinks) {
  MakeGroup(3, false);
  // First the member goes and the group's list has to shrink; then the group goes and its toggles
  // have to forget it.
  togs[1]->node()->Destroy();
  Step();
  EXPECT_EQ(group->members().size(), 2u);
  // Removes the component alone. The node and the toggles below it live on, which is what lets
  // their links be checked.
  group->node()->RemoveComponent(group);
  Step();
  EXPECT_EQ(togs[0]->group(), nullptr);
  // Toggle 0 has been on since the start. In a group this would turn it off; without one both stay
  // on.
  togs[2]->SetIsOn(true);
  EXPECT_TRUE(togs[0]->isOn());  // no group any more
}

TEST_F(Toggles, NotInteractableToggleIgnoresTaps) {
  MakeGroup(2, true);
  togs[1]->interactable = false;
  Tap(At(1));
  EXPECT_FALSE(togs[1]->isOn());
}

class Sliders : public UiFixture {
 protected:
  Slider* slider = nullptr;
  Node* fill = nullptr;
  Node* handle = nullptr;
  std::vector<float> values;
  // A 1000-unit slider at x 40; fill area and handle area span it fully.
  void Make(Slider::Direction dir, Vec2 size = {1000, 60}) {
    Node* s = Panel(canvas(), "slider", {40, 100, size.x, size.y});
    slider = s->AddComponent<Slider>();
    Node* fillArea = Box(*s, "Fill Area", {0, 0, 0, 0});
    // The slider places fill and handle by anchors within these two areas. Stretched over the
    // track, they make a value of 0.25 show up directly as an anchor of 0.25.
    fillArea->rect().Stretch();
    fill = Panel(*fillArea, "Fill", {0, 0, 0, 0});
    fill->rect().Stretch();
    Node* slideArea = Box(*s, "Handle Slide Area", {0, 0, 0, 0});
    slideArea->rect().Stretch();
    handle = Panel(*slideArea, "Handle", {0, 0, 20, 20});
    slider->direction = dir;
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    Step();
  }
};

TEST_F(Sliders, ValueClampsAndSnapsToWholeNumbers) {
  Make(Slider::Direction::LeftToRight);
  slider->SetRange(0, 10);
  struct Case {
    bool whole;
    float in, out;
  } cases[] = {{false, 3.4f, 3.4f}, {false, -1, 0}, {false, 99, 10}, {true, 3.4f, 3}, {true, 3.6f, 4}};
  for (auto& c : cases) {
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.in);
    EXPECT_FLOAT_EQ(slider->value(), c.out) << c.in;
  }
}

// Anchors count from the left and the top. In the two reversed directions the fill therefore
// starts at 1 - 0.25 = 0.75 and runs to 1, with the handle at 0.75.
TEST_F(Sliders, FillAndHandleFollowTheValueInEachDirection) {
  struct Case {
    Slider::Direction dir;
    Vec2 fillMin, fillMax, handleAt;
  } cases[] = {
      {Slider::Direction::LeftToRight, {0, 0}, {0.25f, 1}, {0.25f, 0}},
      {Slider::Direction::RightToLeft, {0.75f, 0}, {1, 1}, {0.75f, 0}},
      {Slider::Direction::TopToBottom, {0, 0}, {1, 0.25f}, {0, 0.25f}},
      {Slider::Direction::BottomToTop, {0, 0.75f}, {1, 1}, {0, 0.75f}},
  };
  for (auto& c : cases) {
    Make(c.dir, {1000, 1000});
    slider->SetValue(0.25f);
    EXPECT_EQ(fill->rect().anchorMin, c.fillMin) << int(c.dir);
    EXPECT_EQ(fill->rect().anchorMax, c.fillMax) << int(c.dir);
    // The handle is compared along the slider's own axis; its place across the track is not
    // tested.
    bool h = c.dir == Slider::Direction::LeftToRight || c.dir == Slider::Direction::RightToLeft;
    EXPECT_FLOAT_EQ(h ? handle->rect().anchorMin.x : handle->rect().anchorMin.y, h ? c.handleAt.x : c.handleAt.y);
    // The next case makes a slider of the same name in the same place, so this one has to be gone
    // by then.
    canvas().FindDeep("slider")->Destroy();
    Step();
  }
}

TEST_F(Sliders, FilledFillImageGetsTheFillAmount) {
  Make(Slider::Direction::LeftToRight);
  auto* img = fill->GetComponent<Image>();
  // Set before the value, because the image's type decides how the value is shown: a filled image
  // gets it as its fill amount and its rectangle stays stretched over the whole area.
  img->type = Image::Type::Filled;
  slider->SetValue(0.4f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.4f);
  EXPECT_EQ(fill->rect().anchorMax, (Vec2{1, 1}));
}

TEST_F(Sliders, PressAndDragSetTheValueAndCallTheHooks) {
  // Both overrides call the base first, so the slider goes on working while the calls are counted.
  struct HookSlider : Slider {
    int begins = 0, ends = 0;
    void OnBeginDrag(const PointerData& d) override {
      Slider::OnBeginDrag(d);
      ++begins;
    }
    void OnEndDrag(const PointerData& d) override {
      Slider::OnEndDrag(d);
      ++ends;
    }
  };
  Node* s = Panel(canvas(), "hs", {40, 400, 1000, 60});
  auto* hs = s->AddComponent<HookSlider>();
  Step();
  Tap({540, 430});
  // This slider has no fill or handle, so the point is measured along its own rectangle: (540 -
  // 40) / 1000 = 0.5. The drag below ends at (940 - 40) / 1000 = 0.9.
  EXPECT_NEAR(hs->value(), 0.5f, 1e-4);
  // A press without movement sets the value but does not count as a drag.
  EXPECT_EQ(hs->begins, 0);
  Drag({140, 430}, {940, 430});
  EXPECT_NEAR(hs->value(), 0.9f, 1e-4);
  EXPECT_EQ(hs->begins, 1);
  EXPECT_EQ(hs->ends, 1);
  hs->interactable = false;
  Tap({540, 430});
  EXPECT_NEAR(hs->value(), 0.9f, 1e-4);
}

TEST(ScrollbarHandle, ValueAndSizePlaceTheHandleAlongTheDirection) {
  Node root("root");
  Node* bar = root.AddChild("bar");
  Node* area = bar->AddChild("Sliding Area");
  area->rect().Stretch();
  Node* h = area->AddChild("Handle");
  auto* sb = bar->AddComponent<Scrollbar>();
  sb->SetHandleRect(h);
  sb->SetSize(0.2f);
  struct Case {
    Scrollbar::Direction dir;
    float value, from, to;  // handle span on our axis (0 = left/top)
  } cases[] = {
      {Scrollbar::Direction::BottomToTop, 1, 0, 0.2f},   // 1 is the top
      {Scrollbar::Direction::BottomToTop, 0, 0.8f, 1},
      {Scrollbar::Direction::TopToBottom, 0, 0, 0.2f},   // 0 is the top
      {Scrollbar::Direction::TopToBottom, 1, 0.8f, 1},
      {Scrollbar::Direction::LeftToRight, 0.5f, 0.4f, 0.6f},
      {Scrollbar::Direction::RightToLeft, 1, 0, 0.2f},
  };
  for (auto& c : cases) {
    sb->direction = c.dir;
    sb->SetValue(c.value);
    bool v = sb->vertical();
    EXPECT_NEAR(v ? h->rect().anchorMin.y : h->rect().anchorMin.x, c.from, 1e-5) << int(c.dir) << " " << c.value;
    EXPECT_NEAR(v ? h->rect().anchorMax.y : h->rect().anchorMax.x, c.to, 1e-5) << int(c.dir) << " " << c.value;
  }
}
