/*
 * Checks named timers, one-shot, repeating and counting up, by stepping an engine and comparing
 * the exact frames in which handlers ran. Most tests start a timer, run to a chosen game time, and
 * then read the recorded frames or the time left. Frame numbers count from the engine's start, so
 * a time in seconds times 60 gives the expected frame. The last tests have handlers that change
 * the timer table, or fail, while the manager is going through it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "game/core/TimerManager.h"
#include "game/core/TimerNames.h"
#include "game/core/Utils.h"

using namespace game;

namespace {

// An engine on the virtual clock (60 frames a second) with one TimerManager in its scene.
class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::ClearMemory();
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{});
    timers_ = engine_->scene().AddChild("TimerManager")->AddComponent<TimerManager>();
  }
  void TearDown() override { engine_.reset(); }

  static long Frame() { return long(engine::Time::frameCount()); }
  // Runs frames until game time reaches `seconds` (a whole number of frames).
  void RunTo(double seconds) {
    // Rounding matters: 12.0 - 1.0 / 60 times 60 can come out just under 719, and truncation would
    // stop a frame early. A target already reached runs no frames.
    long target = std::lround(seconds * 60);
    while (Frame() < target) engine_->Step();
  }
  // A handler that writes the frame it ran in into `frames`.
  static TimerManager::TimerManagerHandler Record(std::vector<long>& frames) {
    // The handler keeps a reference, so the vector has to outlive every frame in which the timer
    // could fire.
    return [&frames] { frames.push_back(Frame()); };
  }

  std::unique_ptr<engine::Engine> engine_;
  // Owned by the engine's scene and gone once engine_ is reset.
  TimerManager* timers_ = nullptr;
};

// The second instance is marked destroyed already within AddComponent, before any frame, and must
// not take over or clear Instance. Destroying the first one's node does clear it.
TEST_F(TimerTest, RegistersItselfAndASecondInstanceGoesAway) {
  EXPECT_EQ(TimerManager::Instance, timers_);
  auto* second = engine_->scene().AddChild("Another")->AddComponent<TimerManager>();
  EXPECT_TRUE(second->destroyed());
  EXPECT_EQ(TimerManager::Instance, timers_);
  engine_->scene().child(0)->Destroy();
  EXPECT_EQ(TimerManager::Instance, nullptr);
}

// A negative duration or an empty name is refused with false, and calls on an unknown name do
// nothing. The empty list at the end shows that no refused request left a half-made entry behind.
TEST_F(TimerTest, InvalidRequestsAreRefusedQuietly) {
  std::vector<long> fired;
  EXPECT_FALSE(timers_->AddTimer("x", -1, Record(fired)));
  EXPECT_FALSE(timers_->AddTimer("", 5, Record(fired)));
  EXPECT_FALSE(timers_->AddTimerRepeat("", 5, Record(fired)));
  EXPECT_FALSE(timers_->AddTimerRepeat("x", -0.5f, Record(fired)));
  EXPECT_FALSE(timers_->AddTimer(""));
  EXPECT_FALSE(timers_->AddTimer("x", 3.f));  // extending a missing timer
  EXPECT_FALSE(timers_->IsRunning("x"));
  timers_->BreakTimer("x");
  timers_->ResumeTimer("x");
  timers_->GetTimerEvent("x");
  EXPECT_FALSE(timers_->Destroy("x"));
  EXPECT_EQ(timers_->GetTimerLeft("x"), 0.f);
  EXPECT_TRUE(timers_->m_TimerList.empty());
}

// Started at frame 600 with 2 seconds to run, the timer is due at frame 720: nothing has fired at
// 719, and it fires once at 720.
TEST_F(TimerTest, OneShotFiresOnceInTheFirstFrameAtOrPastItsEnd) {
  std::vector<long> fired;
  RunTo(10.0);
  ASSERT_TRUE(timers_->AddTimer("x", 2, Record(fired)));
  EXPECT_EQ(timers_->GetTimerLeft("x"), 2.f);
  RunTo(11.5);
  EXPECT_FLOAT_EQ(timers_->GetTimerLeft("x"), 0.5f);
  RunTo(12.0 - 1.0 / 60);
  EXPECT_TRUE(fired.empty());
  RunTo(12.0);
  EXPECT_EQ(fired, (std::vector<long>{720}));
  RunTo(20.0);
  EXPECT_EQ(fired.size(), 1u);
  // An expired one-shot stays until removed: it reads 0 and still counts as running.
  EXPECT_EQ(timers_->GetTimerLeft("x"), 0.f);
  EXPECT_TRUE(timers_->IsRunning("x"));
  EXPECT_TRUE(timers_->Destroy("x"));
  EXPECT_FALSE(timers_->IsRunning("x"));
}

// The period is 50 seconds, so running to 160 gives three calls; the fourth would be due at 200.
TEST_F(TimerTest, RepeatingTimerFiresEveryPeriod) {
  std::vector<long> fired;
  timers_->AddTimerRepeat(TimerNames::UiCheck, TimerDurations::UiCheck, Record(fired));
  RunTo(160);
  EXPECT_EQ(fired, (std::vector<long>{50 * 60, 100 * 60, 150 * 60}));
}

TEST_F(TimerTest, RepeatingPeriodCountsFromTheFrameThatFired) {
  // 0.11 s is 6.6 frames: each period starts at the frame that fired, so late frames add up
  // (7, 14, 21) instead of being made up (7, 14, 20).
  std::vector<long> fired;
  timers_->AddTimerRepeat("r", 0.11f, Record(fired));
  RunTo(22.0 / 60);
  EXPECT_EQ(fired, (std::vector<long>{7, 14, 21}));
}

// Ten seconds begun at 1.0 leave 7 when paused at 4.0. The 20 seconds until the resume at 24.0 do
// not count, so the handler runs at 31.0. A second pause must not move the moment the first one
// recorded.
TEST_F(TimerTest, PauseFreezesACountdown) {
  std::vector<long> fired;
  RunTo(1.0);
  timers_->AddTimer("p", 10, Record(fired));
  RunTo(4.0);
  timers_->BreakTimer("p");
  EXPECT_FLOAT_EQ(timers_->GetTimerLeft("p"), 7.f);
  RunTo(10.0);
  timers_->BreakTimer("p");  // pausing a paused timer changes nothing
  EXPECT_FLOAT_EQ(timers_->GetTimerLeft("p"), 7.f);
  RunTo(24.0);
  timers_->ResumeTimer("p");
  EXPECT_FLOAT_EQ(timers_->GetTimerLeft("p"), 7.f);
  RunTo(31.0 - 1.0 / 60);
  EXPECT_TRUE(fired.empty());
  RunTo(31.0);
  EXPECT_EQ(fired, (std::vector<long>{31 * 60}));
}

// A timer added by name alone has no end, and GetTimerLeft gives the time it has run instead of
// the time remaining. It reads 12.5 from 5.0 to 17.5, stands still until 30.0, and gains one more
// second by 31.0.
TEST_F(TimerTest, StopwatchCountsRunningTime) {
  RunTo(5.0);
  ASSERT_TRUE(timers_->AddTimer(TimerNames::Refuse));
  RunTo(17.5);
  EXPECT_FLOAT_EQ(timers_->GetTimerLeft(TimerNames::Refuse), 12.5f);
  timers_->BreakTimer(TimerNames::Refuse);
  RunTo(30.0);
  EXPECT_FLOAT_EQ(timers_->GetTimerLeft(TimerNames::Refuse), 12.5f);
  timers_->ResumeTimer(TimerNames::Refuse);
  RunTo(31.0);
  EXPECT_FLOAT_EQ(timers_->GetTimerLeft(TimerNames::Refuse), 13.5f);
}

// A name and a duration without a handler extend a running timer and keep its start and handler:
// 10 + 3 seconds from frame 0 leave 8 at 5.0 and end at 13.0.
TEST_F(TimerTest, ExtendingAddsToTheDurationFromTheFirstStart) {
  std::vector<long> fired;
  timers_->AddTimer("x", 10, Record(fired));
  RunTo(5.0);
  EXPECT_TRUE(timers_->AddTimer("x", 3.f));
  EXPECT_FLOAT_EQ(timers_->GetTimerLeft("x"), 8.f);
  RunTo(14.0);
  EXPECT_EQ(fired, (std::vector<long>{13 * 60}));
}

// The new start replaces the handler, the start time and the duration together: from frame 30, two
// seconds end at frame 150.
TEST_F(TimerTest, StartingUnderARunningNameRestartsIt) {
  std::vector<long> oldFired, newFired;
  timers_->AddTimer("x", 1, Record(oldFired));
  RunTo(0.5);
  timers_->AddTimer("x", 2, Record(newFired));
  RunTo(5.0);
  EXPECT_TRUE(oldFired.empty());
  EXPECT_EQ(newFired, (std::vector<long>{150}));
}

// GetTimerEvent takes the handler off and leaves the timer in the table, so the name still counts
// as running.
TEST_F(TimerTest, RemovedHandlerDoesNotFire) {
  std::vector<long> fired;
  timers_->AddTimer("x", 1, Record(fired));
  timers_->GetTimerEvent("x");
  RunTo(3.0);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(timers_->IsRunning("x"));
}

TEST_F(TimerTest, HandlersThatChangeTimersDuringThePass) {
  std::vector<std::string> log;
  // "a" comes first in the map's order; both "a" and "b" run out in frame 60.
  timers_->AddTimer("a", 1, [&] {
    log.push_back("a@" + std::to_string(Frame()));
    timers_->Destroy("b");
    // A duration of zero is accepted, unlike a negative one, and runs out in the next frame.
    timers_->AddTimer("c", 0, [&] { log.push_back("c@" + std::to_string(Frame())); });
  });
  timers_->AddTimer("b", 1, [&] { log.push_back("b@" + std::to_string(Frame())); });
  RunTo(2.0);
  // "b" was skipped; "c", started during the pass, took part from the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a@60", "c@61"}));
}

// The manager must leave the entry alone after the call, since the handler has already put a new
// timer under the same name. Each restart counts from the frame that fired, and the third call
// adds no further timer.
TEST_F(TimerTest, HandlerThatRestartsItsOwnTimerKeepsTheNewHandler) {
  std::vector<long> fired;
  std::function<void()> rearm = [&] {
    fired.push_back(Frame());
    if (fired.size() < 3) timers_->AddTimer("self", 1, rearm);
  };
  timers_->AddTimer("self", 1, rearm);
  RunTo(5.0);
  EXPECT_EQ(fired, (std::vector<long>{60, 120, 180}));
}

// The entry disappears while its own handler is running, so the manager must not restart the
// period afterwards. Two more calls would have come by 3.0.
TEST_F(TimerTest, HandlerThatRemovesItsOwnRepeatingTimer) {
  int calls = 0;
  timers_->AddTimerRepeat("r", 1, [&] {
    ++calls;
    timers_->Destroy("r");
  });
  RunTo(3.0);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(timers_->IsRunning("r"));
}

TEST_F(TimerTest, ADataErrorInAHandlerIsLoggedWithItsTextAndTheGameGoesOn) {
  int calls = 0;
  timers_->AddTimerRepeat("bad", 1, [&] {
    ++calls;
    Utils::StrToNumDic("1001_5|");
  });
  RunTo(2.5);
  EXPECT_EQ(calls, 2);  // the repeating timer restarted although its handler failed
  int errors = 0;
  for (const auto& line : engine::Log::Lines())
    if (line.level == engine::LogLevel::Error && line.text.find("\"1001_5|\"") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 2);
}

}  // namespace
