// The four format managers: their wiring to the SDK, loading sizes, and the toasts for
// placements they do not know or that are not ready.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/settings/Settings.h"
#include "game/ads/AdsID.h"
#include "game/ads/Sizi.h"
#include "sdk/ads/BannerAd.h"
#include "sdk/ads/NativeAd.h"

using namespace ads_test;
using game::AdsType;
using Names = std::vector<std::string>;

namespace {

// Boot, Init, Load and Ready are called by the tests themselves, since many of them check what
// holds between two of these steps.
class ManagersTest : public AdsFixture {};

// The lists are compared as ordered vectors, so a handler that is missing, subscribed twice or
// moved fails the test.
TEST_F(ManagersTest, HandlersAreSubscribedInTableOrder) {
  Boot();
  Init();
  EXPECT_EQ(ads->videoM->client()->events.subscriptions,
            (Names{"onAdLoad", "onAdLoadFail", "onAdVideoStartEvent", "onAdVideoEndEvent",
                   "onAdVideoPlayFail", "onAdClick", "onReward", "onAdVideoClosedEvent",
                   "onRewardedVideoAdAgainPlayStart", "onRewardedVideoAdAgainPlayFail",
                   "onRewardedVideoAdAgainPlayEnd", "onRewardedVideoAdAgainPlayClicked", "onAgainReward"}));
  EXPECT_EQ(ads->interstitialM->client()->events.subscriptions,
            (Names{"onInterstitialAdLoad", "onInterstitialAdLoadFail", "onInterstitialAdShow",
                   "onInterstitialAdClick", "onInterstitialAdClose", "onInterstitialAdShowFail",
                   "onInterstitialAdStartPlayingVideo", "onInterstitialAdEndPlayingVideo",
                   "onInterstitialAdFailedToPlayVideo"}));
  // Banner and native both end with these six ad source events, so the list is written once and
  // appended to each.
  const Names sources{"startLoadingADSource", "finishLoadingADSource", "failToLoadADSource",
                      "startBiddingADSource", "finishBiddingADSource", "failBiddingADSource"};
  Names banner{"onAdLoad",  "onAdLoadFail",         "onAdImpress", "onAdAutoRefresh", "onAdAutoRefreshFail",
               "onAdClick", "onAdCloseButtonTapped"};
  banner.insert(banner.end(), sources.begin(), sources.end());
  EXPECT_EQ(ads->bannerM->client()->events.subscriptions, banner);
  Names native{"onAdLoaded",     "onAdLoadFail", "onAdImpressed",    "onAdClicked", "onAdCloseButtonClicked",
               "onAdVideoStart", "onAdVideoEnd", "onAdVideoProgress"};
  native.insert(native.end(), sources.begin(), sources.end());
  EXPECT_EQ(ads->nativeM->client()->events.subscriptions, native);
}

TEST_F(ManagersTest, InitOnceEvenWhenJoinIsTappedAgain) {
  Boot();
  Init();
  // The raw pointer is kept to compare identities: if the second Init built a new manager, the
  // address would normally change. The single onReward handler checked below also shows that the
  // second call did not subscribe again, which would run the handler twice for one reward.
  game::VideoManager* video = ads->videoM.get();
  ads->Init();
  EXPECT_EQ(ads->videoM.get(), video);
  EXPECT_EQ(video->client()->events.onReward.size(), 1u);
  EXPECT_EQ(LogLines("Developer callback didGetUserLocation(): 2"), 0) << "answered in a later frame";
  Frames();
  EXPECT_EQ(LogLines("Developer callback didGetUserLocation(): 2"), 1);
  EXPECT_EQ(net->channel(), "TapTap");
  EXPECT_TRUE(net->initialised());
  EXPECT_TRUE(net->logDebug());
}

TEST_F(ManagersTest, AUserInTheEuWithoutConsentIsAsked) {
  Boot();
  // The override is set before Init and cleared straight after it, while the answer arrives only
  // with the later frames. The location is therefore taken during Init.
  engine::Settings::Override("ads.user_location", "eu");
  Init();
  engine::Settings::ClearOverrides();
  EXPECT_FALSE(net->consentDialogShown());
  Frames();
  EXPECT_EQ(LogLines("Developer callback didGetUserLocation(): 1"), 1);
  EXPECT_TRUE(net->consentDialogShown());
}

TEST_F(ManagersTest, TheKeyIsNeverWritten) {
  Boot();
  engine::Settings::Override(game::AdsID::kAppKeySetting, "5ec2e7de5ec2e7de5ec2e7de5ec2e7de");
  Init();
  engine::Settings::ClearOverrides();
  EXPECT_TRUE(net->initialised());
  // The key is one group of eight characters repeated four times, so searching for that group also
  // finds a log line that holds only a part of the key.
  EXPECT_FALSE(LogHas("5ec2e7de")) << "the key leaked into the log";
  // A malformed key is reported by its length only.
  engine::Settings::Override(game::AdsID::kAppKeySetting, "not-hex-secret");
  // LoadSettings is called directly because only the check of the key's form matters here. The
  // settings are read anew on this call, so the override has to be in place already.
  game::AdsID::LoadSettings();
  engine::Settings::ClearOverrides();
  EXPECT_TRUE(LogHas("ads.app_key 应为 32 位小写十六进制"));
  EXPECT_FALSE(LogHas("not-hex-secret"));
}

TEST_F(ManagersTest, SlotsLoadAtTheSizesOfTheLayout) {
  struct Case {
    engine::Vec2i screen;
    int bannerW, bannerH, nativeH;
  };
  // Width 1080 leaves 1030 for the ad: 1030 / 600 * 90 gives 154 and 1030 / 1.5 gives 686. Width
  // 720 leaves 688, which gives 103 and 458.
  for (const Case& c : {Case{{1080, 1920}, 1030, 154, 686}, Case{{720, 1280}, 688, 103, 458}}) {
    Boot(c.screen);
    Ready();
    const std::string banner = Placements(43101).front();  // 600 x 90
    const std::string native = Placements(44301).front();  // ratio 1.5
    auto bannerSize = net->banner().LoadedSize(banner);
    auto nativeSize = net->native().LoadedSize(native);
    // Both sizes may be empty when nothing was loaded for the placement, so this has to hold
    // before they are dereferenced.
    ASSERT_TRUE(bannerSize && nativeSize);
    EXPECT_EQ(bannerSize->width, c.bannerW);
    EXPECT_EQ(bannerSize->height, c.bannerH);
    EXPECT_EQ(nativeSize->width, c.bannerW);
    EXPECT_EQ(nativeSize->height, c.nativeH);
    // Called by hand so that the next case boots afresh with its own screen. GoogleTest calls it
    // once more after the test, so TearDown must bear a second call with nothing booted in
    // between.
    TearDown();
  }
}

TEST_F(ManagersTest, ToastsForUnknownAndUnreadyPlacements) {
  Boot();
  Init();
  // Before the slots are loaded the video manager has no placement list at all.
  ads->Show(AdsType::激励视频, "r-nope");
  EXPECT_EQ(Toasts(), Names{"id_list 的 Count <= 0"});
  ads->Load();
  // Drops the toast of the call made before Load, so the list compared below holds only what the
  // later calls raise.
  ForgetToasts();
  const std::string video = Placements(41101).front();
  const std::string interstitial = Placements(42101).front();
  const std::string banner = Placements(43101).front();
  // Nothing has loaded yet: the loads finish in a later frame.
  ads->Show(AdsType::激励视频, "r-nope");
  ads->Show(AdsType::激励视频, video);
  // A banner's placement is given to the interstitial manager on purpose: the id exists, but not
  // in that manager's list.
  ads->Show(AdsType::全屏插屏, banner);
  ads->Show(AdsType::全屏插屏, interstitial);  // not ready: passed over in silence
  ads->Show(AdsType::Banner, "b-nope", game::SiziData{25, 150, 1030, 154});
  ads->Show(AdsType::原生, "n-nope", game::SiziData{25, 150, 1030, 515});
  ads->Close(AdsType::原生, "n-nope", 1030, 515);
  ads->Close(AdsType::Banner, "b-nope", 1030, 154);  // nothing to close: silence
  // The six texts follow the order of the calls. The unready interstitial and the close of an
  // unknown banner add none, while showing and closing an unknown native each add the same text.
  EXPECT_EQ(Toasts(), (Names{"广告位id r-nope 没有实例", "广告位id " + video + " 没有准备好",
                             "id_list 不包含 " + banner + " ", "广告位 b-nope 未加载", "广告位 n-nope 未加载",
                             "广告位 n-nope 未加载"}));
  EXPECT_EQ(LogLines("判断是否有广告缓存 hasVideoAdReadyFalse"), 1);
  // Every call of Show counts, including refused ones: one before Load and six after it make 7.
  // The two Close calls count likewise, though neither placement was open.
  EXPECT_EQ(Counter(game::ActionEnum::累计看广告总数量), 7);
  EXPECT_EQ(Counter(game::ActionEnum::累计关闭广告数量), 2);
  // The frames give a refused show the chance to come up late; none may, so a full-screen request
  // is dropped and not kept for later.
  Frames();
  EXPECT_FALSE(net->CurrentFullscreen().has_value());
}

TEST_F(ManagersTest, ABannerStillLoadingAppearsOnceItHasLoaded) {
  Boot();
  Init();
  ads->Load();
  const std::string banner = Placements(43101).front();
  // Unlike a video, a banner asked for too early is not refused with a toast. The request is kept
  // and fulfilled when the load finishes, without a second Show.
  ads->Show(AdsType::Banner, banner, game::SiziData{25, 150, 1030, 154});
  EXPECT_TRUE(Toasts().empty());
  Settle();
  EXPECT_TRUE(net->IsShowing(banner));
}

TEST_F(ManagersTest, NativeReadiness) {
  Boot();
  Init();
  const std::string native = Placements(44401).front();
  EXPECT_FALSE(ads->NativeIsReady(native)) << "nothing loaded";
  ads->Load();
  EXPECT_FALSE(ads->NativeIsReady(native)) << "still loading";
  Settle();
  EXPECT_TRUE(ads->NativeIsReady(native));
  // Asked after everything has loaded, so the false answer comes from the unknown id and not from
  // a pending load.
  EXPECT_FALSE(ads->NativeIsReady("n-nope"));
}

TEST_F(ManagersTest, LoadFailuresAreOnlyLogged) {
  Boot();
  // With 0 passed to Ready the loads of all four formats fail. Each manager words its log line
  // differently, which is why four texts are checked.
  Ready(0);
  const std::string video = Placements(41101).front();
  EXPECT_TRUE(LogHas("Developer callback onAdLoadFail :" + video + "--erg.code:"));
  EXPECT_TRUE(
      LogHas("Developer callback onInterstitialAdLoadFail :" + Placements(42101).front() + "--erg.code:"));
  EXPECT_TRUE(LogHas("Developer callback onAdLoadFail : : " + Placements(43101).front() + "--code:"));
  EXPECT_TRUE(LogHas("广告加载失败 Developer onAdLoadFail------:" + Placements(44401).front() + "--code:{"));
  ads->Show(AdsType::激励视频, video);
  // This toast belongs to the Show above. It is the only one, so the failed loads themselves
  // raised none.
  EXPECT_EQ(Toasts(), Names{"广告位id " + video + " 没有准备好"});
}

}  // namespace
