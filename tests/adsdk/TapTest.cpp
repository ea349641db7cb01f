// Taps by name through real input, as the scenario runner makes them.
#include "AdTestSupport.h"
#include "sdk/ads/FullscreenAdView.h"
#include "support/GameHarness.h"

using namespace sdk::ads;

namespace {

// One recorder listens on the four ad formats, so a test can match a tap made by node name with
// the callbacks it set off. The harness gets an empty scene builder, which leaves only the ad
// views to tap.
class Taps : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so the harness and its ad settings are in place
  // before the network is fetched for net_.
  Taps()
      : game_(testsupport::HarnessOptions{1, {1080, 1920}, [](engine::Engine&) {}, {
          {"ads.latency_min", "0"}, {"ads.latency_max", "0"}, {"ads.fill_rate", "1"}}, {}}),
        net_(AdNetwork::Get()) {
    net_.InitSdk("a1b2c3d4e5f607", "0123456789abcdef0123456789abcdef");
    net_.rewardedVideo().AddListener(&rec_);
    net_.banner().AddListener(&rec_);
    net_.native().AddListener(&rec_);
    net_.interstitial().AddListener(&rec_);
  }
  ~Taps() override {
    // Only addresses are compared here. After a restart net_ refers to the earlier network, so
    // nothing may be called through it.
    if (AdNetwork::Current() != &net_) return;  // a restart made a new network
    net_.rewardedVideo().RemoveListener(&rec_);
    net_.banner().RemoveListener(&rec_);
    net_.native().RemoveListener(&rec_);
    net_.interstitial().RemoveListener(&rec_);
  }
  testsupport::GameHarness game_;
  AdNetwork& net_;
  // The listeners hold this object's address. The destructor body unregisters it before the
  // members are destroyed.
  adtest::Recorder rec_;
};

TEST_F(Taps, SettingsFromTheCommandLineReachTheNetwork) {
  EXPECT_EQ(net_.settings().latencyMax, 0);
  EXPECT_EQ(net_.settings().fillRate, 1);
}

TEST_F(Taps, BannerCloseAndClickByName) {
  net_.banner().LoadBannerAd("b1", {{extra::kBannerAdSize, AdSize{1030, 154, false}}});
  game_.Frames(1);
  net_.banner().ShowBannerAd("b1", AdRect{25, 150, 1030, 154});
  game_.Frames(1);
  ASSERT_TRUE(game_.Tap("AdCta_b1"));
  ASSERT_TRUE(game_.Tap("AdClose_b1"));
  game_.Frames(1);
  // Both taps came before this frame, yet only one click is counted: the tap on the close button
  // must not count as a click as well.
  EXPECT_EQ(rec_.Count("onAdClick", "b1"), 1);
  EXPECT_EQ(rec_.Count("onAdCloseButtonTapped", "b1"), 1);
  EXPECT_NE(game_.Find("AdToast"), nullptr);
}

TEST_F(Taps, RewardedVideoEarlyCloseThroughItsButtons) {
  net_.rewardedVideo().AddAutoLoadPlacements({"rv"});
  game_.Frames(1);
  net_.rewardedVideo().ShowAutoAd("rv");
  game_.Wait(2);
  EXPECT_FALSE(game_.Tap("AdClose_rv")) << "no close button in the first seconds";
  // Six seconds have now passed in total, and the button that was absent at two seconds must be
  // there.
  game_.Wait(4);
  ASSERT_TRUE(game_.Tap("AdClose_rv"));
  game_.Frames(1);
  // Resuming returns to the video, so the way out starts again with the close button before the ad
  // can be abandoned.
  ASSERT_TRUE(game_.Tap("AdResume_rv"));
  game_.Frames(1);
  ASSERT_TRUE(game_.Tap("AdClose_rv"));
  game_.Frames(1);
  ASSERT_TRUE(game_.Tap("AdAbandon_rv"));
  game_.Frames(2);
  EXPECT_EQ(rec_.Count("onReward"), 0);
  // The close button was tapped twice, but only abandoning closes the ad: one closed event and no
  // reward.
  EXPECT_EQ(rec_.Count("onAdVideoClosedEvent"), 1);
  EXPECT_EQ(game_.Find("AdView_rv"), nullptr);
}

TEST_F(Taps, RewardedVideoToItsEndThenClose) {
  net_.rewardedVideo().AddAutoLoadPlacements({"rv"});
  game_.Frames(1);
  net_.rewardedVideo().ShowAutoAd("rv");
  // No frame runs between showing and tapping, so the view and its buttons must exist as soon as
  // the show call returns.
  ASSERT_TRUE(game_.Tap("AdMute_rv"));
  EXPECT_TRUE(net_.fullscreen()->muted());
  game_.Wait(15.2);
  ASSERT_TRUE(game_.Tap("AdClose_rv"));
  // The first tap must remove the button at once, before a frame runs. A second tap therefore
  // cannot report a second close.
  ASSERT_FALSE(game_.Tap("AdClose_rv"));
  game_.Frames(1);
  EXPECT_EQ(rec_.Count("onReward"), 1);
  EXPECT_EQ(rec_.Count("onAdVideoClosedEvent"), 1);
}

TEST_F(Taps, AFullScreenAdTakesTheTapsMeantForWhatIsBeneath) {
  net_.banner().LoadBannerAd("b1", {{extra::kBannerAdSize, AdSize{1030, 154, false}}});
  net_.interstitial().AddAutoLoadPlacements({"it"});
  game_.Frames(1);
  net_.banner().ShowBannerAd("b1", AdRect{25, 150, 1030, 154});
  net_.interstitial().ShowAutoAd("it");
  game_.Frames(1);
  // The point lies inside the banner, which spans x 25 to 1055 and y 150 to 304, so only the
  // interstitial above it can keep the click away.
  game_.TapAt({500, 200});
  game_.Frames(1);
  EXPECT_EQ(rec_.Count("onAdClick", "b1"), 0);
  game_.Wait(3.1);
  ASSERT_TRUE(game_.Tap("AdClose_it"));
  game_.Frames(1);
  EXPECT_EQ(rec_.Count("onInterstitialAdClose", "it"), 1);
}

TEST_F(Taps, NativeDislikeByName) {
  net_.native().LoadNativeAd("n1", {{extra::kNativeAdSize, AdSize{1030, 515, false}}});
  game_.Frames(1);
  NativeConfig config;
  config.parentProperty = {25, 150, 1030, 515, "#ffffff", "#000000", 17, true};
  // The button covers x 900 to 1000 and y 0 to 100, on top of the main image. A tap on it must be
  // reported as a close and not also as a click.
  config.dislikeButtonProperty = {900, 0, 100, 100, "#00000000", "#000000", 12, true};
  config.mainImageProperty = {0, 0, 1030, 400, "#ffffff", "#000000", 17, true};
  NativeAdView view(config);
  net_.native().RenderAdToScene("n1", view, {});
  game_.Frames(1);
  ASSERT_TRUE(game_.Tap("AdClose_n1"));
  ASSERT_TRUE(game_.Tap("AdView_n1"));
  game_.Frames(1);
  EXPECT_EQ(rec_.Count("onAdCloseButtonClicked", "n1"), 1);
  EXPECT_EQ(rec_.Count("onAdClicked", "n1"), 1);
}

TEST_F(Taps, ConsentChoiceIsKeptInThePreferences) {
  net_.ShowConsentDialog();
  game_.Frames(1);
  ASSERT_TRUE(game_.Tap("AdConsentAgree"));
  EXPECT_EQ(net_.GetConsentLevel(), ConsentLevel::Personalized);
  EXPECT_FALSE(net_.consentDialogShown());
  game_.Restart();
  // The network is fetched anew because net_ still refers to the one from before the restart. The
  // level can then only come from what was stored.
  EXPECT_EQ(AdNetwork::Get().GetConsentLevel(), ConsentLevel::Personalized);
}

}  // namespace
