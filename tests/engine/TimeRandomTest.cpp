#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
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
      for (double t : reads)
        EXPECT_EQ(t, reads.front()) << "frame " << f << (virtualClock ? " virtual" : " real");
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

TEST(Randomness, UnderASeedIdsRepeatAndTheGameDrawsStayAsWithoutThem) {
  auto run = [](uint64_t seed, bool takeId) {
    Random::Seed(seed);
    Random::SeedIds(seed);
    uint64_t id = takeId ? Random::NextId() : 0;
    std::vector<int> draws;
    for (int i = 0; i < 10; ++i) draws.push_back(Random::Range(0, 1000000));
    return std::pair{id, draws};
  };
  auto [id, draws] = run(7, true);
  EXPECT_EQ(run(7, true).first, id);
  EXPECT_EQ(run(7, false).second, draws);  // taking an id took nothing from the game's generator
  EXPECT_NE(run(8, true).first, id);
  // Without a seed the ids come from the system: two runs differ.
  Random::SeedIds(std::nullopt);
  uint64_t a = Random::NextId();
  Random::SeedIds(std::nullopt);
  EXPECT_NE(Random::NextId(), a);
}

namespace {

std::tm LocalFields(WallClock::TimePoint t) {
  std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&secs, &tm);
  return tm;
}

double SecondsBetween(WallClock::TimePoint a, WallClock::TimePoint b) {
  return std::chrono::duration<double>(b - a).count();
}

}  // namespace

TEST(WallClock, ReadsLocalTimesToTheSecondAndRefusesAnythingElse) {
  struct Case {
    const char* text;
    bool good;
    int year, month, day, hour, minute, second;
  };
  const Case cases[] = {
      {"2026-12-30 12:00", true, 2026, 12, 30, 12, 0, 0},
      {"2026-12-31 23:59:59", true, 2026, 12, 31, 23, 59, 59},
      {"2028-02-29 08:05", true, 2028, 2, 29, 8, 5, 0},  // a leap day
      {"2026-02-29 08:05", false, 0, 0, 0, 0, 0, 0},
      {"2026-13-01 00:00", false, 0, 0, 0, 0, 0, 0},
      {"2026-12-30 24:00", false, 0, 0, 0, 0, 0, 0},
      {"2026-12-30 12:60", false, 0, 0, 0, 0, 0, 0},
      {"2026-12-30 12:00:60", false, 0, 0, 0, 0, 0, 0},
      {"2026-12-30", false, 0, 0, 0, 0, 0, 0},
      {"2026-12-30T12:00", false, 0, 0, 0, 0, 0, 0},
      {"2026-12-30 12:00 ", false, 0, 0, 0, 0, 0, 0},
      {"2026-1-30 12:00:0", false, 0, 0, 0, 0, 0, 0},
      {"", false, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    WallClock::TimePoint t;
    ASSERT_EQ(WallClock::ParseLocal(c.text, t), c.good) << c.text;
    if (!c.good) continue;
    std::tm tm = LocalFields(t);
    EXPECT_EQ(tm.tm_year + 1900, c.year) << c.text;
    EXPECT_EQ(tm.tm_mon + 1, c.month) << c.text;
    EXPECT_EQ(tm.tm_mday, c.day) << c.text;
    EXPECT_EQ(tm.tm_hour, c.hour) << c.text;
    EXPECT_EQ(tm.tm_min, c.minute) << c.text;
    EXPECT_EQ(tm.tm_sec, c.second) << c.text;
  }
}

// Dates the clock cannot hold are refused with their own reason, never wrapped round.
TEST(WallClock, DatesOutsideWhatTheClockHoldsAreRefusedWithTheirReason) {
  const std::pair<const char*, const char*> refused[] = {
      {"2262-04-11 23:47:17", "the last the game's clock holds"},
      {"2262-12-31 23:59:59", "the last the game's clock holds"},
      {"9999-12-31 23:59", "the last the game's clock holds"},
      {"1969-12-31 23:59", "from 1970 on"},
      {"0001-01-01 00:00", "from 1970 on"},
      {"2026-02-30 08:00", "of a real date and time"},
      {"soon", "a local time"},
  };
  for (auto& [text, says] : refused) {
    WallClock::TimePoint t;
    std::string why;
    EXPECT_FALSE(WallClock::ParseLocal(text, t, &why)) << text;
    EXPECT_NE(why.find(says), std::string::npos) << text << ": " << why;
  }
  // The latest date it takes still moves on with game time, and its stamps stay in the future.
  WallClock::TimePoint late;
  ASSERT_TRUE(WallClock::ParseLocal("2261-01-01 00:00", late));
  VirtualClock clock;
  Time::SetClock(&clock);
  WallClock::Fix(late);
  for (int i = 0; i < 120; ++i) clock.BeginFrame(1.0);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(WallClock::Now() - late).count(), 120);
  EXPECT_GT(WallClock::NowSeconds(), 0);
  WallClock::UseSystem();
  Time::SetClock(nullptr);
}

TEST(WallClock, AFixedCalendarMovesWithGameTimeOnlyAndCarriesOnAcrossANewClock) {
  WallClock::TimePoint start;
  ASSERT_TRUE(WallClock::ParseLocal("2026-12-31 23:59:58", start));
  {
    Engine engine{EngineOptions{}};
    engine.RunFrames(30);
    WallClock::Fix(start);
    EXPECT_TRUE(WallClock::fixed());
    EXPECT_DOUBLE_EQ(SecondsBetween(start, WallClock::Now()), 0);  // time before the fix does not count
    engine.RunFrames(60);
    EXPECT_NEAR(SecondsBetween(start, WallClock::Now()), 1.0, 1e-6);
  }
  EXPECT_NEAR(SecondsBetween(start, WallClock::Now()), 1.0, 1e-6);  // no game clock: it stands still
  {
    Engine engine{
        EngineOptions{}};  // a restart: the new clock starts at 0, the calendar goes on from 23:59:59
    engine.RunFrames(120);
    EXPECT_NEAR(SecondsBetween(start, WallClock::Now()), 3.0, 1e-6);
    std::tm tm = LocalFields(WallClock::Now());
    EXPECT_EQ(tm.tm_year + 1900, 2027);  // past midnight into the new year
    EXPECT_EQ(tm.tm_hour * 60 + tm.tm_min, 0);
  }
  WallClock::UseSystem();
  EXPECT_FALSE(WallClock::fixed());
  EXPECT_NEAR(SecondsBetween(std::chrono::system_clock::now(), WallClock::Now()), 0, 1.0);
}
