#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "support/GameHarness.h"

using namespace engine;

namespace {

// Reads the game time from each place a frame runs code: Update, a scheduled call, a frame hook.
class TimeProbe : public Behaviour {
 public:
  std::vector<std::vector<double>> frames;  // per frame, every time read in it
  void Update() override {
    frames.push_back({Time::timeDouble()});
    Invoke(0, [this] { frames.back().push_back(Time::timeDouble()); });
  }
};

}  // namespace

TEST(GameClock, EveryReadInAFrameGivesTheSameTimeAndTheVirtualClockStepsOneSixtieth) {
  for (bool virtualClock : {true, false}) {
    EngineOptions o;
    o.virtualClock = virtualClock;
    Engine engine(o);
    auto* probe = engine.scene().AddChild("probe")->AddComponent<TimeProbe>();
    engine.AddFrameHook([&] {
      // Real time moves on while the frame runs; the game's time does not.
      auto start = Time::TickCountMs();
      while (Time::TickCountMs() == start) {
      }
      if (!probe->frames.empty()) probe->frames.back().push_back(Time::timeDouble());
    });
    engine.RunFrames(5);
    ASSERT_EQ(probe->frames.size(), 5u);
    for (size_t f = 0; f < probe->frames.size(); ++f) {
      auto& reads = probe->frames[f];
      EXPECT_EQ(reads.size(), 3u);
      for (double t : reads) EXPECT_EQ(t, reads.front()) << "frame " << f << (virtualClock ? " virtual" : " real");
    }
    EXPECT_EQ(Time::frameCount(), 5u);
    if (virtualClock) {
      EXPECT_DOUBLE_EQ(probe->frames[4][0], 5 * Engine::kFrameStep);
      EXPECT_FLOAT_EQ(Time::deltaTime(), float(Engine::kFrameStep));
    } else {
      EXPECT_GT(probe->frames[4][0], probe->frames[0][0]);  // each frame waited at least a millisecond
    }
  }
}

TEST(GameClock, TickCountIsTheMonotonicClockInMilliseconds) {
  using namespace std::chrono;
  auto before = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  int64_t tick = Time::TickCountMs();
  auto after = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  EXPECT_GE(tick, before);
  EXPECT_LE(tick, after);
}

TEST(Randomness, IntRangeLeavesOutItsMaximumAndFloatRangeStaysWithinBothEnds) {
  Random::Seed(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(Random::Range(7, 8), 7);
  EXPECT_EQ(Random::Range(7, 7), 7);  // an empty range gives its minimum
  EXPECT_EQ(Random::Range(7, 2), 7);
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    float v = Random::Range(0.5f, 1.5f);
    ASSERT_GE(v, 0.5f);
    ASSERT_LE(v, 1.5f);
    lo = std::min(lo, v), hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.51f);  // the draws spread over the whole range
  EXPECT_GT(hi, 1.49f);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Randomness, TheSeedOfARunRepeatsItsDraws) {
  // What the scene draws while it is built, for a game booted with `seed` (what --seed N sets).
  auto drawsFor = [](uint64_t seed) {
    std::vector<int> draws;
    testsupport::HarnessOptions o;
    o.seed = seed;
    o.builder = [&draws](Engine&) {
      for (int i = 0; i < 20; ++i) draws.push_back(Random::Range(0, 1000000));
    };
    testsupport::GameHarness game(o);
    EXPECT_EQ(Random::seed(), seed);
    EXPECT_TRUE(game.LogContains("seed " + std::to_string(seed) + ","));
    return draws;
  };
  auto first = drawsFor(7);
  EXPECT_EQ(drawsFor(7), first);
  EXPECT_NE(drawsFor(8), first);
}
