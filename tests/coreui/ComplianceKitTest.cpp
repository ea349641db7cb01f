/*
 * Takes the compliance kit through its age window under a clock that the tests set, and checks the
 * codes it hands to the Init callback. Codes arrive while frames run, not inside the answer, so
 * each check steps the engine before it looks. The kit is one shared instance, which is why the
 * fixture resets it both before and after a test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "sdk/publisher/ComplianceKit.h"

using namespace engine;
using sdk::publisher::ComplianceKit;
using sdk::publisher::LocalDateTime;

namespace {

// An engine, the kit initialised with a settable local time, and the codes it reported.
struct KitFixture : ::testing::Test {
  Engine engine{EngineOptions{}};
  ComplianceKit& kit = ComplianceKit::Get();
  // The fourth field is the weekday, with Sunday as 0. It is given separately from the date, so
  // the two must be changed together.
  LocalDateTime now{2026, 12, 26, 6, 20, 30, 0};  // a Saturday, 20:30
  std::vector<int> codes;

  void SetUp() override {
    kit.Reset();
    // The lambda reads the member on each call, so assigning to now in the middle of a test moves
    // the kit's time.
    kit.SetClock([this] { return now; });
    sdk::publisher::ComplianceConfig config;
    config.clientId = "abcdefghij01234567";
    config.holidays = {"2026-10-01"};
    kit.Init(config, [this](int code, const std::string&) { codes.push_back(code); });
  }
  void TearDown() override { kit.Reset(); }

  // Returns the latest code, or nullopt if two frames brought none, which equals no expected code.
  std::optional<int> AnswerAndWait(ComplianceKit::Answer a) {
    codes.clear();
    kit.Startup("player-1");
    EXPECT_TRUE(kit.windowOpen());
    kit.AnswerWindow(a);
    EXPECT_FALSE(kit.windowOpen());
    EXPECT_TRUE(codes.empty()) << "the code must not arrive inside the tap";
    engine.RunFrames(2);
    if (codes.empty()) return std::nullopt;
    return codes.back();
  }
};

TEST_F(KitFixture, AdultPlaysAndClosingTheWindowReports9002) {
  EXPECT_EQ(AnswerAndWait(ComplianceKit::Answer::Adult), 500);
  EXPECT_EQ(kit.userId(), "player-1");
  EXPECT_EQ(AnswerAndWait(ComplianceKit::Answer::Close), 9002);
}

struct MinorCase {
  const char* what;
  LocalDateTime at;
  int code;
};

// The permitted hour includes 20:00:00 and excludes 21:00:00, on Friday, Saturday, Sunday and
// listed holidays. The Thursday passes only because SetUp lists 2026-10-01.
TEST_F(KitFixture, MinorMayPlayOnlyInThePermittedWindow) {
  const MinorCase cases[] = {
      {"Friday 20:00", {2026, 12, 25, 5, 20, 0, 0}, 500},
      {"Saturday 20:59:59", {2026, 12, 26, 6, 20, 59, 59}, 500},
      {"Sunday 20:10", {2026, 12, 27, 0, 20, 10, 0}, 500},
      {"Sunday 21:00", {2026, 12, 27, 0, 21, 0, 0}, 1030},
      {"Saturday 19:59", {2026, 12, 26, 6, 19, 59, 0}, 1030},
      {"Monday 20:30", {2026, 12, 28, 1, 20, 30, 0}, 1030},
      {"Thursday holiday 20:30", {2026, 10, 1, 4, 20, 30, 0}, 500},
      {"Thursday holiday 10:00", {2026, 10, 1, 4, 10, 0, 0}, 1030},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    now = c.at;
    codes.clear();
    EXPECT_EQ(AnswerAndWait(ComplianceKit::Answer::Minor), c.code);
  }
}

TEST_F(KitFixture, MinorIsStoppedWhenThePermittedHourRunsOut) {
  now = {2026, 12, 26, 6, 20, 59, 0};
  EXPECT_EQ(AnswerAndWait(ComplianceKit::Answer::Minor), 500);
  // The clock stands still at 20:59, so running frames alone must not use up the time.
  engine.RunFrames(30);
  EXPECT_EQ(codes.size(), 1u);
  now = {2026, 12, 26, 6, 21, 0, 0};
  engine.RunFrames(3);
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes.back(), 1050);
  engine.RunFrames(30);
  EXPECT_EQ(codes.size(), 2u) << "the limit is reported once";
}

TEST_F(KitFixture, AdultIsNeverTimeLimited) {
  now = {2026, 12, 28, 1, 23, 0, 0};
  EXPECT_EQ(AnswerAndWait(ComplianceKit::Answer::Adult), 500);
  // Still far outside the hour that would bind a minor.
  now.hour = 3;
  engine.RunFrames(10);
  EXPECT_EQ(codes.size(), 1u);
}

TEST_F(KitFixture, AnswerWithoutAWindowReportsNothing) {
  kit.AnswerWindow(ComplianceKit::Answer::Adult);
  engine.RunFrames(3);
  EXPECT_TRUE(codes.empty());
}

}  // namespace
