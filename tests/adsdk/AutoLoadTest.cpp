// Automatic loading of the full-screen formats: first load, reload after a show, retries.
#include "AdTestSupport.h"

using namespace sdk::ads;
using adtest::AdFixture;
using adtest::Call;

namespace {

// Registers placements for automatic loading, advances a simulated engine by frames or seconds,
// and checks the recorded callbacks by name, count and time. Tests in the fixture share its
// network and recorder, and some lower the fill rate to force failures. The last two build their
// own engine, because one needs a network that is not yet initialised and the other the default
// latencies.
class AutoLoad : public AdFixture {};

TEST_F(AutoLoad, RegisteredPlacementLoadsByItselfInALaterFrame) {
  {
    // The braces end c before any frame runs, so the callbacks of the later frame fall outside its
    // lifetime.
    Call c;
    net_.rewardedVideo().AddAutoLoadPlacements({"rv1"});
  }
  EXPECT_TRUE(rec_.seen.empty());
  EXPECT_FALSE(net_.rewardedVideo().AutoLoadAdReady("rv1"));
  EXPECT_FALSE(net_.AllSettled());
  Frames(1);
  EXPECT_EQ(rec_.Count("onAdLoad", "rv1"), 1);
  EXPECT_TRUE(net_.rewardedVideo().AutoLoadAdReady("rv1"));
  EXPECT_TRUE(net_.IsLoaded("rv1"));
  EXPECT_TRUE(net_.AllSettled());
  EXPECT_EQ(rec_.reentrant, 0);
}

TEST_F(AutoLoad, RegisteringTwiceLoadsOnce) {
  // Covers a duplicate within one list and one across two calls; the three frames give a wrong
  // second load time to show up.
  net_.interstitial().AddAutoLoadPlacements({"it1", "it1"});
  net_.interstitial().AddAutoLoadPlacements({"it1"});
  Frames(3);
  EXPECT_EQ(rec_.Count("onInterstitialAdLoad", "it1"), 1);
}

TEST_F(AutoLoad, ShowTakesTheAdAndTheNextLoadStartsAtOnce) {
  net_.rewardedVideo().AddAutoLoadPlacements({"rv1"});
  Frames(1);
  net_.rewardedVideo().ShowAutoAd("rv1");
  EXPECT_TRUE(net_.IsShowing("rv1"));
  // The shown ad is used up in the same frame, so the placement is not ready until its second load
  // arrives.
  EXPECT_FALSE(net_.rewardedVideo().AutoLoadAdReady("rv1"));
  Frames(1);
  EXPECT_EQ(rec_.Count("onAdLoad", "rv1"), 2);
  EXPECT_TRUE(net_.rewardedVideo().AutoLoadAdReady("rv1"));
}

TEST_F(AutoLoad, LocalExtraIsEchoedInTheCallbackInformation) {
  struct Probe : RewardedVideoListener {
    CallbackInfo info;
    void onAdLoad(const AdEvent& e) override { info = e.callbackInfo; }
  } probe;
  net_.rewardedVideo().AddListener(&probe);
  // Set before the placement is registered, so that the very first load can carry it.
  net_.rewardedVideo().SetAutoLocalExtra("rv1", {{"UserId", "42"}, {"UserExtraData", "42_1.0"}});
  net_.rewardedVideo().AddAutoLoadPlacements({"rv1"});
  Frames(1);
  EXPECT_EQ(probe.info.userExtra.at("UserId"), "42");
  EXPECT_NE(probe.info.ToJson().find("\"UserExtraData\":\"42_1.0\""), std::string::npos);
  EXPECT_EQ(probe.info.ToMap().at("adunit_id"), "rv1");
  net_.rewardedVideo().RemoveListener(&probe);
}

TEST_F(AutoLoad, FailedLoadsRetryWithDoublingBackoffCappedAtSixtyFourSeconds) {
  Settings([](AdSettings& s) { s.fillRate = 0; });
  net_.interstitial().AddAutoLoadPlacements({"it1"});
  // The waits add up to 190 s, plus one to spare. Failures fall at about 0, 2, 6, 14, 30, 62, 126
  // and 190 s, which makes eight; the ninth would come at 254 s.
  Seconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
  std::vector<double> t = rec_.Times("onInterstitialAdLoadFail");
  ASSERT_EQ(t.size(), 8u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  // Retries happen on frame boundaries, so each gap may be off by up to two and a half frames.
  for (size_t i = 0; i + 1 < t.size(); ++i) EXPECT_NEAR(t[i + 1] - t[i], expected[i], 2.5 / 60) << "gap " << i;
  EXPECT_TRUE(net_.IsFailed("it1"));
  // A failed placement counts as settled even though its next retry is still to come.
  EXPECT_TRUE(net_.AllSettled());
  EXPECT_EQ(net_.interstitial().FailuresInRow("it1"), 8);
}

TEST_F(AutoLoad, ASuccessResetsTheBackoff) {
  Settings([](AdSettings& s) { s.fillRate = 0; });
  net_.rewardedVideo().AddAutoLoadPlacements({"rv1"});
  Seconds(2.5);  // two failures: next retry in 4 s
  EXPECT_EQ(net_.rewardedVideo().FailuresInRow("rv1"), 2);
  Settings([](AdSettings& s) { s.fillRate = 1; });
  // The third attempt is due about 6 s after registering, and this wait ends at 6.5 s.
  Seconds(4);
  EXPECT_TRUE(net_.rewardedVideo().AutoLoadAdReady("rv1"));
  EXPECT_EQ(net_.rewardedVideo().FailuresInRow("rv1"), 0);
  EXPECT_FALSE(net_.rewardedVideo().RetryIn("rv1").has_value());
}

TEST_F(AutoLoad, FailuresCarryRealisticCodesAndMessages) {
  Settings([](AdSettings& s) { s.fillRate = 0; });
  struct Probe : RewardedVideoListener {
    std::vector<AdErrorEvent> fails;
    void onAdLoadFail(const AdErrorEvent& e) override { fails.push_back(e); }
  } probe;
  net_.rewardedVideo().AddListener(&probe);
  net_.rewardedVideo().AddAutoLoadPlacements({"rv1", "rv2", "rv3"});
  Seconds(30);
  // Without a failure the loop below would check nothing and still pass.
  ASSERT_FALSE(probe.fails.empty());
  for (auto& f : probe.fails) {
    EXPECT_FALSE(f.errorCode.empty());
    EXPECT_FALSE(f.errorMessage.empty());
    EXPECT_EQ(f.callbackInfo.adunitFormat, "RewardedVideo");
  }
  net_.rewardedVideo().RemoveListener(&probe);
}

TEST_F(AutoLoad, RemovedPlacementStopsRetrying) {
  Settings([](AdSettings& s) { s.fillRate = 0; });
  net_.rewardedVideo().AddAutoLoadPlacements({"rv1"});
  Frames(1);
  net_.rewardedVideo().RemoveAutoLoadPlacements({"rv1"});
  // Long enough for all the retries up to the 64 s cap, had any been left scheduled.
  Seconds(200);
  EXPECT_EQ(rec_.Count("onAdLoadFail", "rv1"), 1);
}

TEST(AutoLoadBeforeInit, LoadsFailUntilInitialisedThenTheRetrySucceeds) {
  engine::Engine engine(adtest::Options());
  AdNetwork& net = AdNetwork::Get();
  AdSettings s;
  s.latencyMin = s.latencyMax = 0;
  // With every load filled, the failure below can only come from the missing initialisation.
  s.fillRate = 1;
  net.SetSettings(s);
  adtest::Recorder rec;
  net.rewardedVideo().AddListener(&rec);
  net.rewardedVideo().AddAutoLoadPlacements({"rv1"});
  engine.RunFrames(1);
  ASSERT_EQ(rec.Count("onAdLoadFail"), 1);
  EXPECT_EQ(rec.seen[0].errorCode, "3001");
  net.InitSdk("a1b2c3d4e5f607", "0123456789abcdef0123456789abcdef");
  // The first retry waits 2 s, which is 120 frames, and two more leave room for the load to
  // finish.
  engine.RunFrames(2 * 60 + 2);
  EXPECT_EQ(rec.Count("onAdLoad"), 1);
  net.rewardedVideo().RemoveListener(&rec);
}

TEST(AutoLoadLatency, LoadsTakeTheirLatencyFromTheSettings) {
  engine::Engine engine(adtest::Options());
  AdNetwork& net = AdNetwork::Get();
  AdSettings s;  // defaults: 0.3 to 1.5 s
  s.fillRate = 1;
  net.SetSettings(s);
  net.InitSdk("a1b2c3d4e5f607", "k");
  adtest::Recorder rec;
  net.interstitial().AddListener(&rec);
  std::vector<std::string> ids;
  for (int i = 0; i < 20; ++i) ids.push_back("it" + std::to_string(i));
  net.interstitial().AddAutoLoadPlacements(ids);
  // 100 frames are about 1.67 s, just past the longest latency of 1.5 s.
  engine.RunFrames(100);
  std::vector<double> t = rec.Times("onInterstitialAdLoad");
  ASSERT_EQ(t.size(), 20u);
  double lo = *std::min_element(t.begin(), t.end()), hi = *std::max_element(t.begin(), t.end());
  // No slack is needed below, since waiting for a frame can only make a load later, never earlier.
  EXPECT_GE(lo, 0.3);
  EXPECT_LE(hi, 1.5 + 2.0 / 60);
  EXPECT_GT(hi - lo, 0.2);  // drawn, not fixed
  net.interstitial().RemoveListener(&rec);
}

}  // namespace
