// The video and interstitial screens: one ad per tap as the kind they were opened with, paid
// through the reward screen when the format reports it done.
#include "AdBrowseFixture.h"
#include "game/core/EventCenter.h"
#include "game/player/ActionEnum.h"
#include "game/player/SkillContent.h"
#include "sdk/ads/FullscreenAdView.h"

using namespace adbrowse_test;
using game::ActionEnum;
using game::AdsType;
using game::EnumUIType;
using game::FullscreenAdPanel;

namespace {

class FullscreenScreens : public AdBrowseFixture {
 protected:
  FullscreenAdPanel* OpenWith(EnumUIType ui, AdsType kind) {
    auto* p = Open<FullscreenAdPanel>(ui, kind);
    ForgetToasts();
    return p;
  }
  bool TapShow() { return Tap("ShowButton"); }
  // Empty while no fullscreen ad is up, so the tests read an empty id as nothing playing.
  std::string Playing() { return net->fullscreen() ? net->fullscreen()->placementId() : ""; }
  static bool IsOneOf(const std::string& id, const std::vector<std::string>& ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
};

TEST_F(FullscreenScreens, EachScreenPlaysItsOwnSlotAsTheKindItWasOpenedWith) {
  struct Case {
    EnumUIType ui;
    AdsType kind;
    int slot;
  };
  // Each case boots afresh, because the checks below expect exactly one first-time kind and one
  // watched ad; a record carried over would break both.
  for (Case c : {Case{EnumUIType::VideoPanel, AdsType::纯享视频, 41101},
                 Case{EnumUIType::InterstitialFullPanel, AdsType::可跳过视频, 42101},
                 Case{EnumUIType::InterstitialMiniPanel, AdsType::居中视频, 42201}}) {
    SCOPED_TRACE(int(c.kind));
    Start();
    auto* p = OpenWith(c.ui, c.kind);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Ids, Placements(c.slot));
    EXPECT_EQ(TextOf(p->node(), "TitleText"), KindRow(int(c.kind))->类型名());
    EXPECT_EQ(TextOf(p->node(), "ContentTxt"), KindRow(int(c.kind))->介绍());
    ASSERT_TRUE(TapShow());
    EXPECT_TRUE(IsOneOf(Playing(), p->Ids)) << Playing();
    EXPECT_EQ(record().adsFirst, (std::vector<int32_t>{int32_t(c.kind)}))
        << "the first-time reward of the kind";
    EXPECT_EQ(Counter(ActionEnum::累计看广告总数量), 1);
    TearDown();
  }
}

TEST_F(FullscreenScreens, AWatchedVideoPaysHalfASecondLater) {
  Start();
  ASSERT_NE(OpenWith(EnumUIType::VideoPanel, AdsType::激励视频), nullptr);
  ASSERT_TRUE(TapShow());
  ASSERT_FALSE(Playing().empty());
  net->FinishFullscreen();
  // Three frames are enough for the close event to arrive but stay short of the half-second delay;
  // the further 0.6 s carries the clock past it.
  Frames(3);
  EXPECT_EQ(Count("VideoClose"), 1);
  EXPECT_EQ(RewardScreens(), 0) << "not before the 0.5 s";
  Seconds(0.6);
  EXPECT_EQ(RewardScreens(), 1);
}

TEST_F(FullscreenScreens, TwoRewardsWithinHalfASecondPayOnce) {
  Start();
  ASSERT_NE(OpenWith(EnumUIType::VideoPanel, AdsType::激励视频), nullptr);
  const std::string a = Placements(41101)[0], b = Placements(41101)[1];
  // The events are broadcast directly, so two can fall 0.3 s apart without playing any ad. The
  // second restarts the wait: the first alone would pay at 0.5 s, yet nothing is paid at 0.6 s;
  // the second, sent at 0.3 s, is due at 0.8 s, and the check at 0.9 s finds one screen. The last
  // full second rules out another payment arriving late.
  game::EventCenter::Broadcast(game::EventType::VideoClose, a);
  Seconds(0.3);
  game::EventCenter::Broadcast(game::EventType::VideoClose, b);
  Seconds(0.3);
  EXPECT_EQ(RewardScreens(), 0);
  Seconds(0.3);
  EXPECT_EQ(RewardScreens(), 1);
  Seconds(1);
  EXPECT_EQ(RewardScreens(), 1);
}

TEST_F(FullscreenScreens, AnAbandonedVideoPaysNothing) {
  Start();
  ASSERT_NE(OpenWith(EnumUIType::VideoPanel, AdsType::激励视频), nullptr);
  ASSERT_TRUE(TapShow());
  Seconds(2);
  net->AbandonFullscreen();
  // Longer than the half-second delay, so a payment scheduled by the abandoned ad would have shown
  // by now. The ad still counts as closed.
  Seconds(1);
  EXPECT_EQ(Count("VideoClose"), 0);
  EXPECT_EQ(RewardScreens(), 0);
  EXPECT_EQ(Counter(ActionEnum::累计关闭广告数量), 1);
}

TEST_F(FullscreenScreens, ASkippedVideoPaysAtOnceWithoutItsEvent) {
  Start();
  // A chance of 1 makes the skip certain, and it has to be set before the tap that starts the ad.
  Skills().广告跳过概率 = 1;
  ASSERT_NE(OpenWith(EnumUIType::VideoPanel, AdsType::激励视频), nullptr);
  ASSERT_TRUE(TapShow());
  EXPECT_TRUE(Playing().empty());
  // Tap runs for only about 0.2 s, less than the video delay, so a reward seen here was paid
  // without that wait.
  EXPECT_EQ(RewardScreens(), 1);
  EXPECT_EQ(Counter(ActionEnum::累计跳过广告数量), 1);
  Seconds(1);
  EXPECT_EQ(Count("VideoClose"), 0);
  EXPECT_EQ(RewardScreens(), 1);
}

TEST_F(FullscreenScreens, EachClosedInterstitialPaysOnce) {
  for (EnumUIType ui : {EnumUIType::InterstitialFullPanel, EnumUIType::InterstitialMiniPanel}) {
    SCOPED_TRACE(game::EnumUITypeName(ui));
    Start();
    ASSERT_NE(OpenWith(ui, ui == EnumUIType::InterstitialFullPanel ? AdsType::全屏插屏 : AdsType::半屏插屏),
              nullptr);
    for (int round = 1; round <= 2; ++round) {
      ASSERT_TRUE(TapShow());
      ASSERT_FALSE(Playing().empty()) << round;
      net->FinishFullscreen();
      Frames(3);
      // The expected total equals the round because the count runs on within one boot; it begins
      // at 1 again for the second screen, which relies on the Start and TearDown around each.
      EXPECT_EQ(RewardScreens(), round) << "at once, one per close";
      Close(EnumUIType::RewardPanel);
      Settle();
    }
    TearDown();
  }
}

TEST_F(FullscreenScreens, AClosedScreenNoLongerPays) {
  Start();
  ASSERT_NE(OpenWith(EnumUIType::InterstitialMiniPanel, AdsType::半屏插屏), nullptr);
  Close(EnumUIType::InterstitialMiniPanel);
  // Sent after the panel has closed. Interstitials pay without delay, so three frames would
  // already show a payment.
  game::EventCenter::Broadcast(game::EventType::InterstitialClose, Placements(42201)[0]);
  Frames(3);
  EXPECT_EQ(RewardScreens(), 0);
  // Opened again it listens once, not twice.
  ASSERT_NE(OpenWith(EnumUIType::InterstitialMiniPanel, AdsType::半屏插屏), nullptr);
  game::EventCenter::Broadcast(game::EventType::InterstitialClose, Placements(42201)[0]);
  Frames(3);
  EXPECT_EQ(RewardScreens(), 1);
}

}  // namespace
