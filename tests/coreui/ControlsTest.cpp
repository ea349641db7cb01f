/*
 * Exercises the buttons, toggle, text and drop-down on a real canvas, stepping frames by hand so
 * that timed effects can be checked at a known moment. A tap on a button starts a timer that all
 * buttons share and that lives in the TimerManager the fixture adds. A test therefore has to let
 * frames pass between two taps that should both count. Counting and typing text are sampled midway
 * and again at their end.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/audio/AudioClip.h"
#include "game/core/AudioManager.h"
#include "game/core/ButtonEx.h"
#include "game/core/ResourceBackend.h"
#include "game/core/TextEx.h"
#include "game/core/TimerManager.h"
#include "game/core/ToggleEx.h"

using namespace engine;
using game::ButtonEx;
using game::TextEx;

namespace {

struct ControlsTest : ::testing::Test {
  Engine engine{EngineOptions{}};
  game::TimerManager* timers = nullptr;
  void SetUp() override {
    // Refusals() counts over the whole log memory, so lines of an earlier test would be counted
    // too.
    Log::ClearMemory();
    timers = engine.scene().AddChild("TimerManager")->AddComponent<game::TimerManager>();
  }
  // The listener keeps a reference to the counter, so the counter must outlive every press of the
  // button.
  ButtonEx* MakeButton(const char* name, int& clicks) {
    Node* n = engine.canvas().AddChild(name);
    auto* b = n->AddComponent<ButtonEx>();
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
  // Frames of 1/60 s covering `ms` milliseconds.
  void WaitMs(int ms) { engine.RunFrames(ms * 60 / 1000); }
  // Matches the exact warning text; rewording that message makes the count 0.
  static int Refusals() {
    int n = 0;
    for (auto& l : Log::Lines()) n += l.level == LogLevel::Warning && l.text == "点击的太快了";
    return n;
  }
};

TEST_F(ControlsTest, TheClickGuardIsSharedByEveryButton) {
  int a = 0, b = 0;
  ButtonEx* first = MakeButton("A", a);
  ButtonEx* second = MakeButton("B", b);
  engine.RunFrames(1);
  first->Press();
  EXPECT_EQ(a, 1);
  // 50 * 60 / 1000 = 3 frames. The later 100 ms are 6 more, so the guard must end somewhere
  // between frame 3 and frame 9.
  WaitMs(50);
  second->Press();
  EXPECT_EQ(b, 0) << "a tap 50 ms after a tap on another button is refused";
  EXPECT_EQ(Refusals(), 1);
  WaitMs(100);  // 150 ms after the first tap
  second->Press();
  EXPECT_EQ(b, 1);
  EXPECT_EQ(Refusals(), 1);
}

TEST_F(ControlsTest, ATapOnANonInteractableButtonStillStartsTheGuard) {
  int a = 0, b = 0;
  ButtonEx* off = MakeButton("Off", a);
  ButtonEx* on = MakeButton("On", b);
  off->interactable = false;
  engine.RunFrames(1);
  off->Press();
  EXPECT_EQ(a, 0);
  // The timer runs although no click was delivered: the guard starts whether or not the button is
  // interactable. That is why the next button is refused.
  EXPECT_GT(timers->GetTimerLeft("OnClick"), 0.f);
  on->Press();
  EXPECT_EQ(b, 0);
  EXPECT_EQ(Refusals(), 1);
}

// With a click sound longer than the taps' spacing, every sound played is one more voice.
TEST_F(ControlsTest, AcceptedTapsAndTicksSoundRefusedTapsAndUnticksDoNot) {
  game::ResourceBackend clips = game::ResourceBackend::EngineDefault();
  clips.loadAsync = [](const std::string& path, std::function<void(std::any)> done) {
    // Five seconds outlast the whole test, so no voice finishes and the count can only grow.
    std::any clip = engine::AudioClip::Silence(path, 5.0);
    // Posting hands the clip over later, not inside the load call, so the first press needs a
    // frame before its voice exists.
    engine::MainThread::Post([clip, done = std::move(done)] { done(clip); });
  };
  game::ResourceBackend::Set(clips);
  Node* audioNode = engine.scene().AddChild("AudioManager");
  audioNode->AddChild("Audio");
  auto* audio = audioNode->AddComponent<game::AudioManager>();
  int a = 0, off = 0;
  ButtonEx* button = MakeButton("A", a);
  ButtonEx* idle = MakeButton("Idle", off);
  idle->interactable = false;
  auto* toggle = engine.canvas().AddChild("T")->AddComponent<game::ToggleEx>();
  engine.RunFrames(1);
  // Gives 0 while the clip has no entry yet, which is the state before the first sound.
  auto voices = [&] {
    auto it = audio->effects.find("Audio/Effect/音效_默认按钮点击");
    return it == audio->effects.end() ? size_t(0) : it->second.size();
  };

  button->Press();
  engine.RunFrames(1);  // the clip arrives and the first voice plays
  EXPECT_EQ(voices(), 1u);
  WaitMs(50);
  button->Press();
  EXPECT_EQ(voices(), 1u) << "refused: no sound";
  WaitMs(100);
  idle->Press();
  EXPECT_EQ(voices(), 2u) << "a tap on a button that is not interactable still sounds";
  EXPECT_EQ(off, 0);
  // Pressed straight after the idle button, whose tap would have made a second button refuse.
  toggle->Press();
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(voices(), 3u) << "ticking sounds, with no guard";
  toggle->Press();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(voices(), 3u) << "unticking is silent";
  // The backend is global, so the default goes back in for the tests that follow.
  game::ResourceBackend::Set(game::ResourceBackend::EngineDefault());
}

// Numbers are floored, not cut, so -0.5 shows as -1. 12345678.9 is 12345679 as a float and keeps
// seven digits, which gives 12345680.
TEST_F(ControlsTest, WholeNumbersPassThroughSinglePrecision) {
  const std::pair<float, const char*> cases[] = {
      {3.99f, "3"}, {-0.5f, "-1"}, {0.f, "0"}, {12345678.9f, "12345680"}, {1e9f, "1000000000"}, {999.f, "999"},
  };
  for (auto [num, text] : cases) EXPECT_EQ(TextEx::WholeNumberText(num), text) << num;
  Node* n = engine.canvas().AddChild("Num");
  auto* t = n->AddComponent<TextEx>();
  t->SetNum(42.7f);
  EXPECT_EQ(t->text, "42");
  // Only the shown text is whole; the stored number keeps its fraction.
  EXPECT_FLOAT_EQ(t->GetNum(), 42.7f);
}

// A negative third argument lets the size of the difference pick the seconds, 0.4 for 40 and 2 for
// 5000. A given duration, such as 3, is used as it is.
TEST_F(ControlsTest, CountDurations) {
  EXPECT_FLOAT_EQ(TextEx::CountDuration(0, 40, -1), 0.4f);
  EXPECT_FLOAT_EQ(TextEx::CountDuration(0, 40, 3), 3.f);
  EXPECT_FLOAT_EQ(TextEx::CountDuration(0, 50, -1), 0.5f);
  EXPECT_FLOAT_EQ(TextEx::CountDuration(0, 1000, -1), 1.f);
  EXPECT_FLOAT_EQ(TextEx::CountDuration(0, 5000, -1), 2.f);
  EXPECT_FLOAT_EQ(TextEx::CountDuration(40, 0, -1), 0.4f) << "a falling count takes the size of the difference";
}

TEST_F(ControlsTest, CountingEasesOutAndEndsOnTheTarget) {
  auto* t = engine.canvas().AddChild("Count")->AddComponent<TextEx>();
  engine.RunFrames(1);
  t->SetNum(0, 40, -1);  // 0.4 s
  EXPECT_EQ(t->text, "0");
  // 12 of 24 frames: 1 - (1 - 0.5)^3 = 0.875, and 0.875 * 40 = 35.
  engine.RunFrames(12);  // half way: cubic ease-out is at 87.5 %
  EXPECT_EQ(t->text, "35");
  engine.RunFrames(12);
  EXPECT_EQ(t->text, "40");
  EXPECT_FLOAT_EQ(t->GetNum(), 40.f);
}

// Lengths count characters, not bytes or tags. An opening tag comes along before its first
// character, and a closing tag with the last character it covers, so no prefix ends inside a tag.
TEST_F(ControlsTest, TypingKeepsTagsWhole) {
  const std::string s = "<color=#FF0000>红色</color>文字";
  EXPECT_EQ(TextEx::VisibleLength(s), 4u);
  EXPECT_EQ(TextEx::TypedPrefix(s, 0), "<color=#FF0000>");
  EXPECT_EQ(TextEx::TypedPrefix(s, 1), "<color=#FF0000>红");
  EXPECT_EQ(TextEx::TypedPrefix(s, 2), "<color=#FF0000>红色</color>");
  EXPECT_EQ(TextEx::TypedPrefix(s, 4), s);
  auto* t = engine.canvas().AddChild("Typed")->AddComponent<TextEx>();
  engine.RunFrames(1);
  t->SetText(s, 1);
  // The four characters share one second, so just past half of it two are shown.
  engine.RunFrames(31);
  EXPECT_EQ(t->text, "<color=#FF0000>红色</color>");
  engine.RunFrames(30);
  EXPECT_EQ(t->text, s);
}

}  // namespace

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "game/core/DropDownEx.h"

namespace {

TEST_F(ControlsTest, TheOpenedDropDownScrollsToTheSelectedOption) {
  struct Case {
    int selected;
    int direction;  // Scrollbar::Direction
    float value;
  };
  using D = Scrollbar::Direction;
  const Case cases[] = {{2, int(D::TopToBottom), 0.5f}, {2, int(D::BottomToTop), 0.5f},
                        {0, int(D::BottomToTop), 1.f},  {4, int(D::TopToBottom), 1.f},
                        {0, int(D::TopToBottom), 0.001f}, {4, int(D::BottomToTop), 0.001f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "selected " << c.selected << " direction " << c.direction);
    // Option 2 of 5 sits at 2 / 4 = 0.5. BottomToTop turns the value round, so option 0 gives 1. A
    // result of 0 is raised to 0.001.
    EXPECT_FLOAT_EQ(game::DropDownEx::ScrollValueFor(c.selected, 5, c.direction == int(D::TopToBottom)), c.value);
    Node* n = engine.canvas().AddChild("Drop");
    n->rect().Place({0.5f, 0.2f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
    auto* d = n->AddComponent<game::DropDownEx>();
    d->AddOptions(std::vector<std::string>{"一", "二", "三", "四", "五"});
    d->scrollbarDirection = c.direction;
    // Fewer than the five options, so the list has something to scroll.
    d->visibleItems = 2;
    d->SetValueWithoutNotify(c.selected);
    engine.RunFrames(1);
    d->Show();
    ASSERT_TRUE(d->IsExpanded());
    ScrollRect* area = d->listScrollRect();
    ASSERT_TRUE(area && area->verticalScrollbar());
    // The tolerance is smaller than 0.001, so a bar resting at exactly 0 would still fail.
    EXPECT_NEAR(area->verticalScrollbar()->value(), c.value, 1e-4);
    d->Hide();
    // Each case adds its own node to the same canvas, so it is removed before the next one opens.
    n->Destroy();
    engine.RunFrames(1);
  }
}

}  // namespace
