// One ad of each format from the screen's call to the last callback, and what the network
// promises: exactly one close, at most one reward, never a callback inside the call that caused it.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "sdk/ads/BannerAd.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullscreenAdView.h"
#include "sdk/ads/NativeAd.h"
#include "sdk/ads/NativeRenderView.h"

using namespace ads_test;
using game::AdsType;
using Names = std::vector<std::string>;

namespace {

// Every test starts with a fresh engine and every placement loaded, so a Show can be checked at
// once; the seen list then holds only what the test itself set off.
class ChainTest : public AdsFixture {
 protected:
  void SetUp() override {
    Boot();
    Ready();
  }
  // Null once no fullscreen ad is up, so the tests ask for it anew instead of keeping the pointer
  // across frames.
  sdk::ads::FullscreenAdView* Fullscreen() { return net->fullscreen(); }
};

TEST_F(ChainTest, OneRewardedVideo) {
  // Indexed without a check: the shipped tables must give slot row 41101 at least two placements,
  // as Placements returns an empty list for a row it cannot find.
  const std::string id = Placements(41101)[1];
  Call([&] { ads->Show(AdsType::激励视频, id); });
  // LogLines compares whole lines, so the space after the id is part of the expected text.
  EXPECT_EQ(LogLines("展示广告 " + id + " "), 1);
  ASSERT_NE(Fullscreen(), nullptr);
  EXPECT_EQ(Fullscreen()->placementId(), id);
  // Runs 300 frames at 60 a second, with the video still unfinished at the end.
  Seconds(5);
  EXPECT_EQ(Count("VideoClose"), 0) << "no reward before the video has played";
  Call([&] { net->FinishFullscreen(); });
  Frames(5);
  // Comparing the whole list checks order and absence together: the reward comes before the
  // closed-ad count, and nothing else is broadcast. The numbers are ActionChange events, noted by
  // the action's value.
  EXPECT_EQ(SeenNames(), (Names{"5001", "VideoClose", "5002"}));
  EXPECT_EQ(Count("VideoClose", id), 1);
  EXPECT_EQ(Fullscreen(), nullptr);
  EXPECT_TRUE(LogHas("Developer onReward------->{"));
  EXPECT_TRUE(LogHas("Developer onAdVideoClosedEvent------->{"));
  // FinishFullscreen ran inside Call, so a broadcast made before it returned would be marked and
  // counted here; both have to come from the frames after it.
  EXPECT_EQ(Reentrant("VideoClose") + Reentrant("5002"), 0);
  // The SDK loads the placement again by itself.
  Settle();
  EXPECT_TRUE(net->IsLoaded(id));
}

TEST_F(ChainTest, AVideoClosedEarlyEarnsNothing) {
  const std::string id = Placements(41101)[0];
  ads->Show(AdsType::激励视频, id);
  Seconds(6);
  Call([&] { net->AbandonFullscreen(); });
  Frames(5);
  // The same list as for a finished video but without VideoClose: leaving early still counts a
  // closed ad.
  EXPECT_EQ(SeenNames(), (Names{"5001", "5002"}));
  EXPECT_EQ(Reentrant("5002"), 0);
}

TEST_F(ChainTest, OneInterstitialOfEachStyle) {
  for (auto [kind, slot] : {std::pair{AdsType::全屏插屏, 42101}, std::pair{AdsType::半屏插屏, 42201}}) {
    // Both styles run in one test, so the first one's broadcasts must go before the whole list is
    // compared again.
    seen.clear();
    const std::string id = Placements(slot)[2];
    ads->Show(kind, id);
    ASSERT_NE(Fullscreen(), nullptr) << slot;
    EXPECT_EQ(Fullscreen()->popup(), slot == 42201);
    Call([&] { net->FinishFullscreen(); });
    Frames(5);
    // No closed-ad count for interstitials: the screens pay on InterstitialClose.
    EXPECT_EQ(SeenNames(), (Names{"5001", "InterstitialClose"})) << slot;
    EXPECT_EQ(Count("InterstitialClose", id), 1);
    EXPECT_EQ(Reentrant("InterstitialClose"), 0);
    EXPECT_TRUE(LogHas("Developer callback onInterstitialAdClose :" + id));
  }
}

TEST_F(ChainTest, OneBannerClosedByItsButton) {
  const std::string id = Placements(43101)[3];
  // A small-ad kind: closed by its own button it still counts as 604.
  ads->Show(AdsType::毛细小广告, id, game::SiziData{25, 150, 1030, 154});
  Frames();
  ASSERT_TRUE(net->IsShowing(id));
  sdk::ads::BannerView* view = net->banner().ViewOf(id);
  EXPECT_EQ(view->rect().x, 25);
  EXPECT_EQ(view->rect().y, 150);
  EXPECT_EQ(view->rect().width, 1030);
  EXPECT_EQ(view->rect().height, 154);
  Call([&] { view->TapClose(); });
  Frames();
  // The count comes before AdsClose, and both arrive in the frames after the tap, not during it.
  EXPECT_EQ(SeenNames(), (Names{"5001", "5002", "AdsClose"}));
  EXPECT_EQ(Count("AdsClose", id), 1);
  EXPECT_EQ(Reentrant("AdsClose") + Reentrant("5002"), 0);
  EXPECT_FALSE(net->IsShowing(id));
  EXPECT_TRUE(LogHas("Developer callback onAdCloseButtonTapped :" + id));
  // Loaded again at the width of the layout and the slot's own height.
  Settle();
  auto size = net->banner().LoadedSize(id);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 1030);
  // 90 and not the 154 the banner was shown at: only the width follows the last layout.
  EXPECT_EQ(size->height, 90);
}

TEST_F(ChainTest, OneBannerTakenDownByItsScreen) {
  const std::string id = Placements(43301)[0];
  ads->Show(AdsType::Banner, id, game::SiziData{25, 150, 1030, 257});
  Frames();
  ASSERT_TRUE(net->IsShowing(id));
  // Taken down by the screen, the banner sends no AdsClose. No frame runs before the next two
  // checks, so the view must be gone and 5002 broadcast by the time Close returns.
  ads->Close(AdsType::Banner, id, 1030, 257);
  EXPECT_FALSE(net->IsShowing(id));
  EXPECT_EQ(SeenNames(), (Names{"5001", "5002"}));
  Settle();
  EXPECT_TRUE(net->IsLoaded(id));
}

TEST_F(ChainTest, OneNative) {
  const std::string id = Placements(44301)[0];
  ads->Show(AdsType::原生, id, game::SiziData{25, 300, 1030, 686});
  Frames();
  ASSERT_TRUE(net->IsShowing(id));
  // The frame is the screen's rectangle; every element keeps its place in the template.
  auto& sample = *ads->nativeM->sampleDic->at(id);
  // Read while the ad is up, before Close. Only parentProperty takes the numbers given to Show;
  // the element values below are the template's own.
  const sdk::ads::NativeConfig& c = sample.nativeAdView->config();
  EXPECT_EQ(c.parentProperty.x, 25);
  EXPECT_EQ(c.parentProperty.y, 300);
  EXPECT_EQ(c.parentProperty.width, 1030);
  EXPECT_EQ(c.parentProperty.height, 686);
  EXPECT_EQ(c.appIconProperty.y, 100);
  EXPECT_EQ(c.ctaButtonProperty.width, 900);
  EXPECT_EQ(c.ctaButtonProperty.bgcolor, "#ff21bcab");
  EXPECT_EQ(c.dislikeButtonProperty.x, 825);
  EXPECT_EQ(c.descProperty.textcolor, "#777777");
  sdk::ads::NativeRenderView* view = net->native().ViewOf(id);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->layout().frame.x, 25);
  EXPECT_EQ(view->layout().frame.y, 300);
  EXPECT_EQ(view->layout().frame.w, 1030);
  EXPECT_EQ(view->layout().frame.h, 686) << "the native fills the rectangle it is shown in";
  EXPECT_EQ(game::NativeAdSample::Options(game::NativeShowType::Common),
            (sdk::ads::RenderOptions{{"AdaptiveHeight", "1"}}));

  ads->Close(AdsType::原生, id, 1030, 686);
  EXPECT_EQ(SeenNames(), (Names{"5001", "5002"}));
  EXPECT_FALSE(net->IsShowing(id));
  // Boot clears the log, so this counts the cleanups of this test alone.
  EXPECT_EQ(LogLines("Developer cleanView native...."), 1);
  Settle();
  EXPECT_TRUE(ads->NativeIsReady(id));
}

TEST_F(ChainTest, ANativeClosedByItsOwnButtonIsCleanedSilently) {
  const std::string id = Placements(44401)[0];
  // The second round shows that the placement loaded after a close can be shown and closed just
  // like the first.
  for (int round = 0; round < 2; ++round) {
    ads->Show(AdsType::原生, id, game::SiziData{25, 300, 1030, 515});
    Frames();
    ASSERT_TRUE(net->IsShowing(id)) << round;
    net->native().ViewOf(id)->TapClose();
    Frames();
    EXPECT_FALSE(net->IsShowing(id)) << round;
    Settle();
    EXPECT_TRUE(ads->NativeIsReady(id)) << "loaded again, round " << round;
  }
  // One 5001 per round and neither 5002 nor AdsClose, unlike a banner closed by its own button.
  EXPECT_EQ(SeenNames(), (Names{"5001", "5001"}));
  EXPECT_EQ(LogLines("广告关闭按钮被点击，部分广告平台有此回调 Developer onAdCloseButtonClicked------:" + id),
            2);
  EXPECT_EQ(Counter(game::ActionEnum::累计关闭广告数量), 0);
}

// --- the network's promises under a player who taps fast and screens that ask twice

TEST_F(ChainTest, RepeatedShowsOfAVideoPlayOneAndCloseOnce) {
  const std::string id = Placements(41101)[2];
  const std::string other = Placements(41101)[3];
  Call([&] {
    // Asks for id, other, id, other within one call. Only the first may play; the log must show a
    // play failure for a refused one.
    for (int i = 0; i < 4; ++i) ads->Show(AdsType::激励视频, i % 2 ? other : id);
  });
  Frames();
  ASSERT_NE(Fullscreen(), nullptr);
  EXPECT_EQ(Fullscreen()->placementId(), id);
  EXPECT_TRUE(LogHas("Developer onAdVideoPlayFail------->{\"code\":\"4006\""));
  // The close button tapped again and again while the video plays, then once it may close.
  for (int i = 0; i < 10; ++i) {
    // Each tap goes through the current view, so the ad has to stay up for all ten frames.
    Fullscreen()->TapClose();
    Frames(1);
  }
  Call([&] { net->FinishFullscreen(); });
  Frames(5);
  EXPECT_EQ(Count("VideoClose"), 1);
  EXPECT_EQ(Count("5002"), 1);
  // 5001 counts requests, not ads played: all four Shows add one, while the close and the reward
  // come once.
  EXPECT_EQ(Count("5001"), 4);
  EXPECT_EQ(Reentrant("VideoClose") + Reentrant("5002"), 0);
}

TEST_F(ChainTest, VideoAfterVideoEachPaysOnceAndClosesOnce) {
  const std::string id = Placements(41101)[0];
  for (int round = 1; round <= 3; ++round) {
    // The placement has to load again after the previous round's close before it can be shown.
    Settle();
    ads->Show(AdsType::激励视频, id);
    Frames();
    ASSERT_NE(Fullscreen(), nullptr) << round;
    net->FinishFullscreen();
    Frames(5);
    Call([&] { net->FinishFullscreen(); });  // nothing on screen any more
    // The seen list is not cleared between rounds, so the totals equal the round number; an extra
    // close from the second FinishFullscreen would put a later round's total one too high.
    EXPECT_EQ(Count("VideoClose"), round);
    EXPECT_EQ(Count("5002"), round);
  }
  EXPECT_EQ(Reentrant("VideoClose") + Reentrant("5002"), 0);
}

TEST_F(ChainTest, RapidTapsOnABannerCloseButtonCloseItOnce) {
  const std::string id = Placements(43201)[0];
  ads->Show(AdsType::Banner, id, game::SiziData{25, 150, 1030, 160});
  Frames();
  sdk::ads::BannerView* view = net->banner().ViewOf(id);
  ASSERT_NE(view, nullptr);
  Call([&] {
    // Five taps before any frame runs, all on the same view, must lead to a single close.
    for (int i = 0; i < 5; ++i) view->TapClose();
  });
  Frames(1);
  for (int i = 0; i < 5; ++i) {
    // Looked up again every frame, because the view may be gone after the first one and the
    // earlier pointer must not be used then.
    if (auto* v = net->banner().ViewOf(id)) v->TapClose();
    Frames(1);
  }
  EXPECT_EQ(Count("AdsClose", id), 1);
  EXPECT_EQ(Count("5002"), 1);
  EXPECT_EQ(Reentrant("AdsClose"), 0);
}

TEST_F(ChainTest, ABannerShownAgainIsPlacedAgainNotDoubled) {
  const std::string id = Placements(43101)[0];
  ads->Show(AdsType::Banner, id, game::SiziData{25, 150, 1030, 154});
  Frames();
  ads->Show(AdsType::Banner, id, game::SiziData{25, 600, 1030, 154});
  Frames();
  EXPECT_EQ(net->banner().ViewOf(id)->rect().y, 600);
  int views = 0;
  // ViewOf gives a single view and could not reveal a second one, so the layer's children with
  // this placement's name are counted.
  for (auto& child : net->Layer("AdViews").children()) views += child->name() == "AdView_" + id;
  EXPECT_EQ(views, 1);
}

}  // namespace
