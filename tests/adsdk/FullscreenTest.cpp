// Rewarded video and interstitial shows: rewards, closes, delays.
#include "AdTestSupport.h"
#include "engine/Node.h"
#include "sdk/ads/FullscreenAdView.h"

using namespace sdk::ads;
using adtest::AdFixture;
using adtest::Call;

namespace {

// Plays rewarded videos and interstitials on simulated time and checks which events each show
// sends, in what order and how often. Both fixtures load their placements in the constructor and
// then clear the recorder, so counts begin with the show. Tests tap, resume or abandon the current
// full-screen view, or end it through the network's own hooks. Callbacks arrive in a later frame,
// so a frame is run between an action and the check of its event.
class Rewarded : public AdFixture {
 protected:
  Rewarded() {
    net_.rewardedVideo().AddAutoLoadPlacements({"rv1"});
    Frames(1);
    rec_.seen.clear();
  }
  FullscreenAdView* View() { return net_.fullscreen(); }
};

TEST_F(Rewarded, CompletedVideoRewardsOnceThenOffersItsClose) {
  {
    Call c;
    net_.rewardedVideo().ShowAutoAd("rv1");
  }
  ASSERT_NE(View(), nullptr);
  EXPECT_NE(net_.ViewOf("rv1"), nullptr);
  EXPECT_EQ(net_.ViewOf("rv1")->name(), "AdView_rv1");
  // Stops just short of the video's 15 s; the next step crosses them, which pins the reward to the
  // end.
  Seconds(14.9);
  EXPECT_EQ(rec_.Count("onReward"), 0);
  Seconds(0.2);
  EXPECT_EQ(rec_.Count("onAdVideoEndEvent"), 1);
  EXPECT_EQ(rec_.Count("onReward"), 1);
  EXPECT_TRUE(net_.CurrentFullscreen()->closable);
  Seconds(30);  // the end card waits for the viewer
  EXPECT_EQ(rec_.Count("onReward"), 1);
  EXPECT_EQ(rec_.Count("onAdVideoClosedEvent"), 0);
  {
    Call c;
    View()->TapClose();
  }
  // The view is gone as soon as the close is tapped, while its event follows in the next frame.
  EXPECT_EQ(View(), nullptr);
  Frames(1);
  EXPECT_EQ(rec_.Count("onAdVideoClosedEvent"), 1);
  auto names = rec_.Names("rv1");
  std::vector<std::string> shown;
  // Keeps only the callbacks compared below, since the recorder holds others for this placement as
  // well.
  for (auto& n : names)
    if (n.rfind("onAd", 0) == 0 || n == "onReward") shown.push_back(n);
  EXPECT_EQ(shown, (std::vector<std::string>{"onAdVideoStartEvent", "onAdLoad", "onAdVideoEndEvent", "onReward",
                                             "onAdVideoClosedEvent"}))
      << "the next ad loads while the video plays";
  EXPECT_EQ(rec_.reentrant, 0);
}

TEST_F(Rewarded, EarlyCloseAsksFirstAndEarnsNothing) {
  net_.rewardedVideo().ShowAutoAd("rv1");
  Seconds(2);
  View()->TapClose();  // too early: no close button yet
  EXPECT_FALSE(View()->confirming());
  Seconds(4);
  View()->TapClose();
  ASSERT_TRUE(View()->confirming());
  double at = View()->elapsed();
  // Only about 9 s of video are left, so without the pause it would finish here and pay the
  // reward.
  Seconds(20);  // paused while asking
  EXPECT_DOUBLE_EQ(View()->elapsed(), at);
  EXPECT_EQ(rec_.Count("onReward"), 0);
  View()->Abandon();
  Frames(2);
  EXPECT_EQ(rec_.Count("onReward"), 0);
  EXPECT_EQ(rec_.Count("onAdVideoEndEvent"), 0);
  EXPECT_EQ(rec_.Count("onAdVideoClosedEvent"), 1);
}

TEST_F(Rewarded, KeepWatchingResumesAndStillRewards) {
  net_.rewardedVideo().ShowAutoAd("rv1");
  Seconds(6);
  View()->TapClose();
  View()->Resume();
  EXPECT_FALSE(View()->confirming());
  // 6 s before the question and 10 s after it pass the 15 s of the video.
  Seconds(10);
  EXPECT_EQ(rec_.Count("onReward"), 1);
}

TEST_F(Rewarded, RapidRepeatedTapsCloseExactlyOnce) {
  net_.rewardedVideo().ShowAutoAd("rv1");
  Seconds(16);
  FullscreenAdView* v = View();
  ASSERT_NE(v, nullptr);
  for (int i = 0; i < 5; ++i) v->TapClose();  // same frame: the node is freed only at its end
  // Abandoning an ad that is already closed must add no second close event either.
  v->Abandon();
  // The node is freed in these frames, so v must not be used after this line.
  Frames(3);
  EXPECT_EQ(rec_.Count("onAdVideoClosedEvent"), 1);
  EXPECT_EQ(rec_.Count("onReward"), 1);
}

TEST_F(Rewarded, ShowsWhileOneIsOnScreenFailAndEachShowClosesOnce) {
  net_.rewardedVideo().AddAutoLoadPlacements({"rv2"});
  Frames(1);
  for (int round = 0; round < 3; ++round) {
    net_.rewardedVideo().ShowAutoAd("rv1");
    net_.rewardedVideo().ShowAutoAd("rv2");  // refused: one full-screen ad at a time
    net_.rewardedVideo().ShowAutoAd("rv1");
    ASSERT_TRUE(net_.FinishFullscreen());
    // Lets the events out and gives rv1 time to load its next ad, which the following round shows.
    Frames(2);
    EXPECT_EQ(net_.fullscreen(), nullptr);
  }
  EXPECT_EQ(rec_.Count("onAdVideoStartEvent"), 3);
  EXPECT_EQ(rec_.Count("onReward"), 3);
  EXPECT_EQ(rec_.Count("onAdVideoClosedEvent"), 3);
  // Two shows are refused in each of the three rounds.
  EXPECT_EQ(rec_.Count("onAdVideoPlayFail"), 6);
}

TEST_F(Rewarded, NotReadyShowFailsInALaterFrame) {
  {
    Call c;
    net_.rewardedVideo().ShowAutoAd("nothing");
  }
  EXPECT_EQ(rec_.Count("onAdVideoPlayFail"), 0);
  Frames(1);
  // Asserted rather than expected, because back() on an empty list would be undefined.
  ASSERT_EQ(rec_.Count("onAdVideoPlayFail"), 1);
  EXPECT_EQ(rec_.seen.back().errorCode, "4004");
  EXPECT_EQ(rec_.reentrant, 0);
}

TEST_F(Rewarded, FinishAndAbandonHooksOfTheRunner) {
  net_.rewardedVideo().ShowAutoAd("rv1");
  // Ends the show at once with both reward and close, without running the 15 s.
  EXPECT_TRUE(net_.FinishFullscreen());
  Frames(1);
  EXPECT_EQ(rec_.Count("onAdVideoClosedEvent"), 1);
  EXPECT_EQ(rec_.Count("onReward"), 1);
  Frames(1);
  net_.rewardedVideo().ShowAutoAd("rv1");
  Seconds(1);
  // Works after 1 s, when a tap on close would still do nothing, and it earns no reward.
  EXPECT_TRUE(net_.AbandonFullscreen());
  Frames(1);
  EXPECT_EQ(rec_.Count("onReward"), 1);
  EXPECT_EQ(rec_.Count("onAdVideoClosedEvent"), 2);
  // With no ad on screen the hook has nothing to finish and returns false.
  EXPECT_FALSE(net_.FinishFullscreen());
}

TEST_F(Rewarded, WatchAnotherReplaysWithItsOwnEventsAndNoSecondReward) {
  net_.rewardedVideo().ShowAutoAd("rv1");
  Seconds(15.1);
  // The video has ended, so this starts the replay. Its click, end and reward are reported under
  // names of their own, which keeps onReward at one.
  View()->TapAgain();
  EXPECT_TRUE(View()->replaying());
  View()->TapAd();
  Seconds(15.1);
  View()->TapAgain();  // one replay per show
  EXPECT_FALSE(View()->replaying());
  View()->TapClose();
  Frames(1);
  EXPECT_EQ(rec_.Count("onReward"), 1);
  EXPECT_EQ(rec_.Count("onRewardedVideoAdAgainPlayStart"), 1);
  EXPECT_EQ(rec_.Count("onRewardedVideoAdAgainPlayClicked"), 1);
  EXPECT_EQ(rec_.Count("onRewardedVideoAdAgainPlayEnd"), 1);
  EXPECT_EQ(rec_.Count("onAgainReward"), 1);
  EXPECT_EQ(rec_.Count("onAdVideoClosedEvent"), 1);
}

TEST_F(Rewarded, ClickShowsTheAdvertiserInANote) {
  net_.rewardedVideo().ShowAutoAd("rv1");
  View()->TapAd();
  // Copied now, because the note is read after another frame and does not depend on the view.
  std::string advertiser = View()->ad().creative.advertiser->name;
  Frames(1);
  EXPECT_EQ(rec_.Count("onAdClick"), 1);
  EXPECT_NE(net_.toastText().find(advertiser), std::string::npos);
  Seconds(net_.settings().toastSeconds + 0.1);
  EXPECT_EQ(net_.toastText(), "");
}

class Interstitial : public AdFixture {
 protected:
  Interstitial() {
    // The leading true makes this placement a popup; "full" has no such entry and fills the
    // screen.
    net_.SetPlacementConfig("pop", PlacementConfig{true, std::nullopt, std::nullopt});
    net_.interstitial().AddAutoLoadPlacements({"full", "pop"});
    Frames(1);
    rec_.seen.clear();
  }
};

TEST_F(Interstitial, CloseButtonComesAfterTheDelay) {
  net_.interstitial().ShowAutoAd("full");
  FullscreenAdView* v = net_.fullscreen();
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(v->popup());
  // Just short of the 3 s close delay, so the tap is ignored; the 0.2 s further down pass it.
  Seconds(2.9);
  v->TapClose();
  Frames(1);
  EXPECT_EQ(rec_.Count("onInterstitialAdClose"), 0);
  ASSERT_EQ(net_.fullscreen(), v);
  Seconds(0.2);
  EXPECT_TRUE(v->closable());
  v->TapClose();
  v->TapClose();
  Frames(2);
  EXPECT_EQ(rec_.Count("onInterstitialAdShow"), 1);
  EXPECT_EQ(rec_.Count("onInterstitialAdClose"), 1);
}

TEST_F(Interstitial, DelayIsASetting) {
  // Changed before the show; 0.6 s would be far too early under the usual delay.
  Settings([](AdSettings& s) { s.interstitialCloseDelay = 0.5; });
  net_.interstitial().ShowAutoAd("full");
  Seconds(0.6);
  EXPECT_TRUE(net_.fullscreen()->closable());
}

TEST_F(Interstitial, PopupPlacementsShowAsACentredBox) {
  net_.interstitial().ShowAutoAd("pop");
  ASSERT_NE(net_.fullscreen(), nullptr);
  EXPECT_TRUE(net_.fullscreen()->popup());
}

TEST_F(Interstitial, VideoCreativesSendTheirVideoEvents) {
  Settings([](AdSettings& s) { s.interstitialVideoShare = 1; });
  // "full" and "pop" were loaded in the constructor under the old share, so a new placement is
  // needed to get a video creative.
  net_.interstitial().AddAutoLoadPlacements({"vid"});
  Frames(1);
  net_.interstitial().ShowAutoAd("vid");
  // Runs past the end of the video, so that its end event comes before the close.
  Seconds(net_.settings().interstitialVideoLength + 0.1);
  net_.fullscreen()->TapClose();
  Frames(1);
  std::vector<std::string> shown;
  // Load events are left out, because the first load and the reload during the show are not part
  // of the sequence.
  for (auto& n : rec_.Names("vid"))
    if (n.rfind("onInterstitialAd", 0) == 0 && n != "onInterstitialAdLoad") shown.push_back(n);
  EXPECT_EQ(shown, (std::vector<std::string>{"onInterstitialAdShow", "onInterstitialAdStartPlayingVideo",
                                                         "onInterstitialAdEndPlayingVideo", "onInterstitialAdClose"}));
}

TEST_F(Interstitial, ShowOfAnUnreadyPlacementFails) {
  net_.interstitial().ShowAutoAd("full");
  // Takes the first ad off the screen, so the next show fails for want of an ad and not because
  // another one is showing.
  net_.FinishFullscreen();
  net_.interstitial().ShowAutoAd("unknown");
  Frames(1);
  EXPECT_EQ(rec_.Count("onInterstitialAdShowFail", "unknown"), 1);
}

}  // namespace
