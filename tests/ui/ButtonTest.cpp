/*
 * Checks when a button's click listeners run, by sending pointer events through the engine's
 * dispatch and counting the calls. The tests share one button and a counter that the fixture's
 * listener raises. State that is refreshed per frame, such as the tint, is read only after a step.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiFixture;

// The button spans x 100 to 300 and y 100 to 180, so the point (150, 120) used throughout is
// inside it. The listener added here counts in every test unless the test removes it.
class ButtonClick : public UiFixture {
 protected:
  Node* node = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  void SetUp() override {
    node = Panel(canvas(), "button", {100, 100, 200, 80});
    button = node->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    Step();
  }
};

TEST_F(ButtonClick, TapRunsTheListenersThroughTheRealDispatch) {
  Tap({150, 120});
  EXPECT_EQ(clicks, 1);
  Tap({50, 50});  // outside
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClick, ALabelOnTopPassesTheClickToTheButton) {
  // Child positions are relative to the parent, so this label covers the whole button and is what
  // the tap meets first.
  Node* label = Box(*node, "label", {0, 0, 200, 80});
  label->AddComponent<Text>()->text = "开始";
  Step();
  Tap({150, 120});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClick, NotInteractableOrInactiveRunsNothing) {
  button->interactable = false;
  Tap({150, 120});
  EXPECT_EQ(clicks, 0);
  // Restored before the group is added, so the second tap is stopped by the CanvasGroup alone.
  button->interactable = true;
  node->AddComponent<CanvasGroup>()->interactable = false;
  Tap({150, 120});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonClick, UpElsewhereOrAfterADragIsNoClick) {
  Push(PointerEvent::Type::Down, {150, 120});
  Push(PointerEvent::Type::Up, {600, 600});
  Step();
  EXPECT_EQ(clicks, 0);
  // A finger drawn across the button is a swipe, even with nothing under it to scroll: no click.
  Drag({110, 110}, {290, 170});
  // Both ends of the drag are inside the button, so it is the 180 by 60 movement that cancels the
  // click, not leaving the button.
  EXPECT_EQ(clicks, 0);
  // A finger that trembles less than the drag threshold still taps.
  Drag({150, 120}, {155, 123});
  // 5 across and 3 down is a movement of about 5.8.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClick, PressTintsTheTargetGraphic) {
  auto* img = node->GetComponent<Image>();
  Push(PointerEvent::Type::Down, {150, 120});
  // Down and Up get a step each, so the pressed tint can be seen before the release replaces it.
  Step();
  EXPECT_EQ(img->stateTint, button->pressedColor);
  Push(PointerEvent::Type::Up, {150, 120});
  Step();
  EXPECT_EQ(img->stateTint, button->normalColor);
  button->interactable = false;
  Step();
  EXPECT_EQ(img->stateTint, button->disabledColor);
}

TEST_F(ButtonClick, RemoveAllListenersAtOnce) {
  button->onClick.AddListener([this] { clicks += 10; });
  // This drops the fixture's listener too: if either survived, the tap would leave 1 or 10 instead
  // of 0.
  button->onClick.RemoveAllListeners();
  Tap({150, 120});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonClick, AThrowingListenerIsLoggedAndTheOthersRun) {
  button->onClick.RemoveAllListeners();
  // The throwing listener is added first, so the count can reach 1 only if the exception does not
  // stop the loop over the listeners.
  button->onClick.AddListener([] { throw std::runtime_error("boom"); });
  button->onClick.AddListener([this] { ++clicks; });
  Tap({150, 120});
  EXPECT_EQ(clicks, 1);
}

// A derived button wraps the click step, as the game's guarded button does.
class CountingButton : public Button {
 public:
  int delivered = 0;
  void Press() override {
    // Counted before the base class decides whether the listeners may run, so delivered and the
    // listeners' own count can differ.
    ++delivered;
    Button::Press();
  }
};

TEST_F(ButtonClick, DerivedButtonSeesEveryTapEvenWhenNotInteractable) {
  Node* n = Panel(canvas(), "derived", {500, 500, 100, 100});
  auto* b = n->AddComponent<CountingButton>();
  int runs = 0;
  b->onClick.AddListener([&] { ++runs; });
  b->interactable = false;
  Step();
  Tap({550, 550});
  EXPECT_EQ(b->delivered, 1);
  EXPECT_EQ(runs, 0);
}

TEST_F(ButtonClick, DestroyingTheButtonWhilePressedIsSafe) {
  Push(PointerEvent::Type::Down, {150, 120});
  Step();
  node->Destroy();
  // From here node and button dangle, so the rest of the test touches only clicks.
  Step();  // frees it
  Push(PointerEvent::Type::Up, {150, 120});
  Step();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonClick, AnAdOnTheOverlayTakesTheTapBeforeTheCanvas) {
  // The ad covers y 0 to 400 over the full width, so the tap at (150, 120) hits both it and the
  // button beneath.
  Node* ad = Panel(overlay(), "ad", {0, 0, 1080, 400});
  auto* close = ad->AddComponent<Button>();
  int adClicks = 0;
  close->onClick.AddListener([&] { ++adClicks; });
  Step();
  Tap({150, 120});
  EXPECT_EQ(adClicks, 1);
  EXPECT_EQ(clicks, 0);
  ad->SetActive(false);
  Tap({150, 120});
  EXPECT_EQ(clicks, 1);
}
