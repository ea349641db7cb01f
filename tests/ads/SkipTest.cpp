// The skip decision, its windows, and what a show pays and counts.
#include <gtest/gtest.h>

#include <random>

#include "AdsFixture.h"
#include "game/core/TimerNames.h"

using namespace ads_test;
using game::AdsType;

namespace {

// SetUp only boots. Tests that show real ads call Ready themselves, while those that ask only for
// the skip decision do without loaded ads.
class SkipTest : public AdsFixture {
 protected:
  void SetUp() override { Boot(); }
  // The r the next skip decision will draw.
  static int NextR() {
    // Drawing from a copy leaves the shared engine where it was, so the next decision gets the
    // same number. This holds only while IsCanSkip makes its draw first and with the same
    // distribution over 0 to 99.
    std::mt19937_64 copy = engine::Random::Engine();
    return std::uniform_int_distribution<int>(0, 99)(copy);
  }
  static float WindowLeft() {
    return game::TimerManager::Instance->GetTimerLeft(game::TimerNames::SkipAd30s);
  }
};

// Both chances are held against the same r, so they overlap instead of adding up. With 0.1 and
// 0.2, r = 5 falls to the first, r = 15 misses 10 but is below 20 and falls to the second, and r =
// 20 skips nothing. The second chance thus decides only ten of the hundred values.
TEST_F(SkipTest, OneDrawDecidesAgainstBothChances) {
  Skills().广告跳过概率 = 0.1f;
  Skills().跳过广告概率 = 0.2f;
  int seenBands[3] = {0, 0, 0};
  for (int i = 0; i < 400; ++i) {
    const int r = NextR();
    ForgetToasts();
    const bool skipped = ads->IsCanSkip();
    if (r < 10) {
      ++seenBands[0];
      EXPECT_TRUE(skipped) << r;
      EXPECT_EQ(Toasts(), std::vector<std::string>{"< 广告跳过概率 > 激活 跳过广告"}) << r;
      // A skip by the first chance opens no window; the time left of a timer that does not exist
      // reads as 0.
      EXPECT_EQ(WindowLeft(), 0) << r;
    } else if (r < 20) {
      ++seenBands[1];
      EXPECT_TRUE(skipped) << r;
      EXPECT_EQ(Toasts(), std::vector<std::string>{"< 跳过广告概率 > 激活 跳过广告"}) << r;
      EXPECT_FLOAT_EQ(WindowLeft(), 30.f) << r;
      // Without this the open window would skip the following rounds whatever r is, and the bands
      // would no longer match.
      game::TimerManager::Instance->Destroy(game::TimerNames::SkipAd30s);
    } else {
      ++seenBands[2];
      EXPECT_FALSE(skipped) << r;
      EXPECT_TRUE(Toasts().empty()) << r;
    }
  }
  // The checks inside the loop say nothing about a band that was never drawn, so each must have
  // come up at least once.
  EXPECT_GT(seenBands[0], 0);
  EXPECT_GT(seenBands[1], 0);
  EXPECT_GT(seenBands[2], 0);
}

TEST_F(SkipTest, TheWindowSkipsEverythingForThirtySeconds) {
  Skills().跳过广告概率 = 1;
  ASSERT_TRUE(ads->IsCanSkip());
  // With the chance back at 0, a later skip can come only from the window.
  Skills().跳过广告概率 = 0;
  for (double at : {0.5, 10.0, 29.5}) {
    // The values are times on the engine's clock, so only the part still missing is run.
    Seconds(at - engine().clock().time() + 0.0);
    ForgetToasts();
    EXPECT_TRUE(ads->IsCanSkip()) << at;
    EXPECT_EQ(Toasts(), std::vector<std::string>{"< 30秒跳过广告 > 激活 跳过广告"}) << at;
  }
  // This passes the thirty seconds, at 30.5 on the clock. Had the skips at 10.0 or 29.5 restarted
  // the window, it would still be open here.
  Seconds(1.0);
  EXPECT_FALSE(ads->IsCanSkip());
}

TEST_F(SkipTest, TheNoSkipWindowBarsSkipsAndRunsOn) {
  auto* timers = game::TimerManager::Instance;
  timers->AddTimer(game::TimerNames::NoSkipAd30s, 30.f, [] {});
  // A certain skip chance, so the refusal below can come only from the no-skip window.
  Skills().广告跳过概率 = 1;
  Seconds(20);
  EXPECT_FALSE(ads->IsCanSkip());
  EXPECT_EQ(Toasts(), std::vector<std::string>{"< 30秒不可跳过广告 > 激活 禁止跳过广告"});
  // After 20 seconds only 10 would be left; a full 30 shows that the barred request started the
  // window over.
  EXPECT_FLOAT_EQ(timers->GetTimerLeft(game::TimerNames::NoSkipAd30s), 30.f);
  // The skip window is asked first.
  timers->AddTimer(game::TimerNames::SkipAd30s, 30.f, [] {});
  EXPECT_TRUE(ads->IsCanSkip());
}

TEST_F(SkipTest, ASkippedVideoPaysThroughTheRewardScreenAndCountsSkipThenWatch) {
  Ready();
  Skills().广告跳过概率 = 1;
  const std::string id = Placements(41101).front();
  ads->Show(AdsType::激励视频, id);
  // 5003 is the skip and 5001 the show. The skipped ad is counted under both, which is why both
  // counters below stand at 1.
  EXPECT_EQ(SeenNames(), (std::vector<std::string>{"5003", "5001"}));
  Frames();
  EXPECT_TRUE(RewardScreenShown());
  EXPECT_FALSE(net->CurrentFullscreen().has_value()) << "the video manager is not asked";
  EXPECT_EQ(LogLines("看广告 ShowReward "), 0);
  EXPECT_EQ(Counter(game::ActionEnum::累计跳过广告数量), 1);
  EXPECT_EQ(Counter(game::ActionEnum::累计看广告总数量), 1);
}

TEST_F(SkipTest, AnInterstitialIsSkippedToo) {
  Ready();
  Skills().广告跳过概率 = 1;
  ads->Show(AdsType::全屏插屏, Placements(42101).front());
  EXPECT_EQ(SeenNames(), (std::vector<std::string>{"5003", "5001"}));
  Frames();
  EXPECT_FALSE(net->CurrentFullscreen().has_value());
}

TEST_F(SkipTest, BannersAndNativesAreNeverSkipped) {
  Ready();
  Skills().广告跳过概率 = 1;
  Skills().跳过广告概率 = 1;
  const std::string banner = Placements(43101).front();
  const std::string native = Placements(44401).front();
  ads->Show(AdsType::Banner, banner, game::SiziData{25, 150, 1030, 154});
  ads->Show(AdsType::图文大广告, native, game::SiziData{25, 400, 1030, 515});
  Frames();
  // Two shows and no 5003, although both chances are certain: the skip decision is not applied to
  // these kinds.
  EXPECT_EQ(SeenNames(), (std::vector<std::string>{"5001", "5001"}));
  EXPECT_TRUE(net->IsShowing(banner));
  EXPECT_TRUE(net->IsShowing(native));
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(SkipTest, TheFirstShowOfAKindPaysItsFirstRewardSilently) {
  Ready();
  const std::string banner = Placements(43101).front();
  // 604: 10020_50|10010_20|23101_3|23201_3|23301_3
  ads->Show(AdsType::Banner, banner, game::SiziData{25, 150, 1030, 154});
  EXPECT_EQ(record().adsFirst, std::vector<int32_t>{604});
  // Item 10010 goes to the experience, while the other items of the row land in the backpack.
  EXPECT_EQ(record().ExpCur, 20);
  EXPECT_EQ(record().backpackDic.find("10020") ? *record().backpackDic.find("10020") : 0, 50);
  EXPECT_EQ(record().backpackDic.find("23301") ? *record().backpackDic.find("23301") : 0, 3);
  Frames();
  EXPECT_FALSE(RewardScreenShown());
  // The same banner again: the kind is already recorded, so experience and backpack stay at 20 and
  // 50.
  ads->Show(AdsType::Banner, banner, game::SiziData{25, 150, 1030, 154});
  EXPECT_EQ(record().adsFirst, std::vector<int32_t>{604});
  EXPECT_EQ(record().ExpCur, 20);
  EXPECT_EQ(*record().backpackDic.find("10020"), 50);
  // Also when the ad is then skipped.
  Skills().广告跳过概率 = 1;
  ads->Show(AdsType::纯享视频, Placements(41101).front());
  EXPECT_EQ(record().adsFirst, (std::vector<int32_t>{604, 606}));
  // Two banner shows and the skipped video: a skipped ad counts as watched and also pays the first
  // reward of its kind.
  EXPECT_EQ(Counter(game::ActionEnum::累计看广告总数量), 3);
}

TEST_F(SkipTest, ClosesAndUnknownKindsAreStillCounted) {
  Ready();
  // No ad was shown before, yet each Close is counted as 5002. The counting depends neither on an
  // open ad nor on a known kind.
  ads->Close(AdsType::激励视频, Placements(41101).front(), 0, 0);
  ads->Close(AdsType(699), "x", 0, 0);
  ads->Show(AdsType(699), "x");
  EXPECT_EQ(SeenNames(), (std::vector<std::string>{"5002", "5002", "5001"}));
  EXPECT_TRUE(Toasts().empty());
  // A kind without an ad-type row pays no first reward and is not marked as shown.
  EXPECT_TRUE(record().adsFirst.empty());
}

}  // namespace
