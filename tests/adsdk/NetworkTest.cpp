// The network as a whole: start-up calls, delivery, auctions, repeatability, catalogue.
#include "AdTestSupport.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "sdk/ads/AdSources.h"
#include "sdk/ads/AdViewUtil.h"

using namespace sdk::ads;
using adtest::AdFixture;
using adtest::Call;

namespace {

class Network : public AdFixture {};

// The frame number is read before any call is made, so the strict greater-than checks fail for a
// callback that arrives in the same frame as its cause. The test does this twice, once for loading
// and once for showing, since both raise callbacks.
TEST_F(Network, EveryCallbackComesOnALaterFrameNeverInsideTheCall) {
  net_.SetPlacementConfig("pop", PlacementConfig{true, std::nullopt, std::nullopt});
  uint64_t frame = engine_.clock().frameCount();
  {
    Call c;
    net_.rewardedVideo().AddAutoLoadPlacements({"rv"});
    net_.interstitial().AddAutoLoadPlacements({"pop"});
    net_.banner().LoadBannerAd("b", {{extra::kBannerAdSize, AdSize{1030, 154, false}}});
    net_.native().LoadNativeAd("n", {{extra::kNativeAdSize, AdSize{1030, 515, false}}});
  }
  EXPECT_TRUE(rec_.seen.empty());
  Frames(1);
  for (auto& s : rec_.seen) EXPECT_GT(s.frame, frame) << s.name;
  frame = engine_.clock().frameCount();
  // The first batch carries frame numbers no later than the one just read, so leaving it in would
  // fail the second round of checks.
  rec_.seen.clear();
  // Declared outside the block below because the view has to stay alive while the later frames
  // deliver what its rendering raised.
  NativeAdView view(NativeConfig{});
  {
    Call c;
    net_.rewardedVideo().ShowAutoAd("rv");
    net_.FinishFullscreen();
    net_.banner().ShowBannerAd("b", AdRect{0, 0, 1030, 154});
    net_.native().RenderAdToScene("n", view, {});
  }
  EXPECT_TRUE(rec_.seen.empty());
  Frames(2);
  // A loop over an empty list passes, so a minimum is asked for first.
  EXPECT_GE(rec_.seen.size(), 5u);
  for (auto& s : rec_.seen) EXPECT_GT(s.frame, frame) << s.name;
  EXPECT_EQ(rec_.reentrant, 0);
}

TEST_F(Network, CallbacksRaisedByACallbackWaitForTheNextFrame) {
  // On load, this listener asks to show a placement that was never added for loading, which raises
  // a failure from inside a callback. That failure has to come exactly one frame after the load,
  // neither in the same delivery nor later. If neither callback came, both counters would stay 0
  // and the check of 0 against 0 + 1 would still fail.
  struct Chain : RewardedVideoListener {
    AdNetwork* net;
    uint64_t loadFrame = 0, failFrame = 0;
    void onAdLoad(const AdEvent&) override {
      loadFrame = engine::Engine::Current()->clock().frameCount();
      net->rewardedVideo().ShowAutoAd("other");
    }
    void onAdVideoPlayFail(const AdErrorEvent&) override { failFrame = engine::Engine::Current()->clock().frameCount(); }
  } chain;
  chain.net = &net_;
  net_.rewardedVideo().AddListener(&chain);
  net_.rewardedVideo().AddAutoLoadPlacements({"rv"});
  Frames(3);
  EXPECT_EQ(chain.failFrame, chain.loadFrame + 1);
  // The network holds a plain pointer to this local, so it is taken off the list before it goes
  // out of scope.
  net_.rewardedVideo().RemoveListener(&chain);
}

TEST_F(Network, AdSourceEventsComeInAPlausibleOrder) {
  // The two seconds run below are longer than the largest latency. At a fill rate of 0.7 about 21
  // of the 30 requests fill, so the loose bounds at the end only ask that both outcomes occur.
  Settings([](AdSettings& s) {
    s.latencyMin = 0.3;
    s.latencyMax = 1.5;
    s.fillRate = 0.7;
  });
  std::vector<std::string> ids;
  for (int i = 0; i < 30; ++i) ids.push_back("it" + std::to_string(i));
  net_.interstitial().AddAutoLoadPlacements(ids);
  Seconds(2);
  int filled = 0;
  for (auto& id : ids) {
    std::vector<adtest::Seen> ev;
    // Events of all 30 placements are mixed in the record; picking out one placement's keeps them
    // in the order they came.
    for (auto& s : rec_.seen)
      if (s.placementId == id) ev.push_back(s);
    ASSERT_FALSE(ev.empty()) << id;
    // The index i walks through the phases, each loop stopping at the first event of another kind.
    // With two bidders and one loading attempt it goes from 0 to 2 after the starts, to 4 after
    // the answers and to 6 after the loading pair, where the outcome stands.
    size_t i = 0;
    int bidders = 0;
    while (i < ev.size() && ev[i].name == "startBiddingADSource") ++i, ++bidders;
    EXPECT_GE(bidders, 2) << id;
    int answers = 0;
    while (i < ev.size() && (ev[i].name == "finishBiddingADSource" || ev[i].name == "failBiddingADSource")) ++i, ++answers;
    EXPECT_EQ(answers, bidders) << id;
    // Then loading attempts, each started before it ends, then the request's outcome.
    while (i + 1 < ev.size() && ev[i].name == "startLoadingADSource") {
      // Attempts are read in pairs, so two sources loading at once would break the pattern. A
      // failed attempt may be followed by another pair.
      EXPECT_TRUE(ev[i + 1].name == "finishLoadingADSource" || ev[i + 1].name == "failToLoadADSource") << id;
      EXPECT_EQ(ev[i + 1].network, ev[i].network);
      i += 2;
    }
    // Fatal, because the outcome is read at i on the next line.
    ASSERT_LT(i, ev.size()) << id;
    const std::string& outcome = ev[i].name;
    EXPECT_TRUE(outcome == "onInterstitialAdLoad" || outcome == "onInterstitialAdLoadFail") << id << " " << outcome;
    if (outcome == "onInterstitialAdLoad") {
      ++filled;
      EXPECT_EQ(ev[i - 1].name, "finishLoadingADSource") << id;
      EXPECT_EQ(ev[i].network, ev[i - 1].network) << "the ad comes from the source that filled";
    }
    // Equal times are allowed, as several events can share a moment.
    for (size_t k = 1; k < ev.size(); ++k) EXPECT_GE(ev[k].time, ev[k - 1].time);
  }
  EXPECT_GT(filled, 10);
  EXPECT_LT(filled, 30);
}

TEST_F(Network, FillRateIsHonouredOverManyLoads) {
  Settings([](AdSettings& s) { s.fillRate = 0.95; });
  for (int i = 0; i < 400; ++i)
    net_.native().LoadNativeAd("n" + std::to_string(i), {{extra::kNativeAdSize, AdSize{600, 300, false}}});
  Frames(1);
  int ok = rec_.Count("onAdLoaded"), fail = rec_.Count("onAdLoadFail");
  // The sum shows that no load went unanswered or was answered twice over. At 0.95 about 380 of
  // the 400 should fill, with a standard deviation of a little over 4, so the bounds of 360 and
  // 395 leave room for chance.
  EXPECT_EQ(ok + fail, 400);
  EXPECT_GT(ok, 360);
  EXPECT_LT(ok, 395);
}

// Everything a run chooses, as text: creatives, sources and prices.
std::string RunWithSeed(uint64_t seed) {
  // Each call builds its own engine from the seed, which is why the test using this is a plain
  // TEST and not one on the fixture, whose engine already exists.
  engine::Engine engine(adtest::Options(seed));
  AdNetwork& net = AdNetwork::Get();
  AdSettings s;
  // Some loads fail at this rate, so the text also compares which requests were filled, not just
  // what filled them.
  s.fillRate = 0.8;
  net.SetSettings(s);
  net.InitSdk("a1b2c3d4e5f607", "k");
  // Entries are appended as callbacks arrive, so two equal texts mean the same order as well as
  // the same choices.
  struct Log : BannerListener {
    std::string text;
    void onAdLoad(const AdEvent& e) override {
      text += e.placementId + ":" + e.callbackInfo.creativeId + "@" + e.callbackInfo.networkName +
              std::to_string(e.callbackInfo.adsourcePrice) + ";";
    }
    void onAdLoadFail(const AdErrorEvent& e) override { text += e.placementId + ":" + e.errorCode + ";"; }
  } log;
  net.banner().AddListener(&log);
  for (int i = 0; i < 12; ++i)
    net.banner().LoadBannerAd("b" + std::to_string(i), {{extra::kBannerAdSize, AdSize{640, 100, false}}});
  engine.RunFrames(120);
  net.banner().RemoveListener(&log);
  return log.text;
}

TEST(NetworkSeed, TheSameSeedRepeatsARunAndAnotherSeedDoesNot) {
  std::string a = RunWithSeed(7), b = RunWithSeed(7), c = RunWithSeed(8);
  // Two runs that logged nothing would also compare equal.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(Network, InitNeverWritesTheKey) {
  net_.SetLogDebug(true);
  const std::string key = "fedcba9876543210fedcba9876543210";
  net_.InitSdk("0a1b2c3d4e5f60", key);
  EXPECT_TRUE(net_.initialised());
  // Finding the app id proves that the log does record this call, which gives the two absences
  // below their meaning.
  EXPECT_TRUE(engine::Log::Contains("0a1b2c3d4e5f60"));
  EXPECT_FALSE(engine::Log::Contains(key));
  // The first eight characters are looked for too, so a shortened key would be caught.
  EXPECT_FALSE(engine::Log::Contains(key.substr(0, 8)));
}

TEST(NetworkInit, EmptyIdsFailAndLoadsReportNotInitialised) {
  engine::Engine engine(adtest::Options());
  AdNetwork& net = AdNetwork::Get();
  struct Init : InitListener {
    int ok = 0, fail = 0;
    void initSuccess() override { ++ok; }
    void initFail(const std::string&) override { ++fail; }
  };
  auto listener = std::make_shared<Init>();
  net.InitSdk("", "key", listener);
  // The failure is not reported inside InitSdk: the count is still 0 here and becomes 1 after a
  // frame.
  EXPECT_EQ(listener->fail, 0);
  engine.RunFrames(1);
  EXPECT_EQ(listener->fail, 1);
  EXPECT_FALSE(net.initialised());
}

TEST_F(Network, UserLocationIsAnsweredFromTheSettingInALaterFrame) {
  struct Where : UserLocationListener {
    // Means not answered yet; the check made before the frame runs relies on it.
    int code = -1;
    void didGetUserLocation(int location) override { code = location; }
  };
  const std::pair<const char*, int> cases[] = {{"eu", kLocationInEu}, {"cn", kLocationOutsideEu},
                                               {"unknown", kLocationUnknown}};
  for (auto [setting, code] : cases) {
    Settings([&](AdSettings& s) { s.userLocation = setting; });
    // A new listener for each case, so that an answer left from the case before cannot pass for
    // this one.
    auto w = std::make_shared<Where>();
    net_.GetUserLocation(w);
    EXPECT_EQ(w->code, -1);
    Frames(1);
    EXPECT_EQ(w->code, code) << setting;
  }
}

TEST_F(Network, ConsentDialogIsAnsweredByTheSetting) {
  EXPECT_EQ(net_.GetConsentLevel(), ConsentLevel::Unknown);
  // With an answer set beforehand no dialog is put up, and the level is read after the next frame.
  Settings([](AdSettings& s) { s.consentAnswer = "nonpersonalized"; });
  net_.ShowConsentDialog();
  EXPECT_FALSE(net_.consentDialogShown());
  Frames(1);
  EXPECT_EQ(net_.GetConsentLevel(), ConsentLevel::Nonpersonalized);
}

TEST_F(Network, WithoutAnAnswerTheDialogWaitsOnTheOverlay) {
  net_.ShowConsentDialog();
  EXPECT_TRUE(net_.consentDialogShown());
  EXPECT_NE(engine_.overlay().FindDeep("AdConsentDialog"), nullptr);
}

TEST(Catalogue, BadEntriesAreReportedAndLeftOut) {
  // Of the four entries only the first is accepted: the second has a colour that is not in hex
  // form, the third has no creatives and the last is not an object. That leaves one advertiser and
  // three errors, in the order of the entries.
  std::vector<std::string> errors;
  AdCatalogue cat = AdCatalogue::Parse(R"({"advertisers": [
      {"id": "a", "name": "甲", "color": "#112233", "icon": "i.svg", "image": "m.svg", "portrait": "p.svg",
       "creatives": [{"headline": "h", "body": "b", "cta": "c"}]},
      {"id": "b", "name": "乙", "color": "blue", "icon": "i.svg", "image": "m.svg", "portrait": "p.svg",
       "creatives": [{"headline": "h", "body": "b", "cta": "c"}]},
      {"id": "c", "name": "丙", "color": "#112233", "icon": "i.svg", "image": "m.svg", "portrait": "p.svg",
       "creatives": []},
      42]})",
                                       errors);
  ASSERT_EQ(cat.advertisers().size(), 1u);
  // The entry lists no gallery, yet three pictures are there; the console test below indexes all
  // three for every advertiser.
  EXPECT_EQ(cat.advertisers()[0].gallery.size(), 3u);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("(b)"), std::string::npos);
  EXPECT_NE(errors[0].find("color"), std::string::npos);
  EXPECT_NE(errors[1].find("creatives"), std::string::npos);
}

TEST(Catalogue, UnreadableTextStillLeavesAnAdToServe) {
  std::vector<std::string> errors;
  AdCatalogue cat = AdCatalogue::Parse("{not json", errors);
  EXPECT_FALSE(cat.empty());
  EXPECT_FALSE(errors.empty());
}

}  // namespace

namespace {

TEST(Console, TheShippedConsoleAndCatalogueLoadCleanly) {
  engine::Engine engine(adtest::Options());
  // Cleared before the network is fetched, so that messages from earlier tests cannot fail the
  // check below.
  engine::Log::ClearMemory();
  AdNetwork& net = AdNetwork::Get();
  EXPECT_FALSE(engine::Log::Contains("[AdNetwork]")) << "no problem reported while loading";
  EXPECT_GE(net.catalogue().advertisers().size(), 40u);
  for (const Advertiser& a : net.catalogue().advertisers()) {
    EXPECT_GE(a.copies.size(), 1u) << a.id;
    for (const std::string* art : {&a.icon, &a.image, &a.portrait, &a.gallery[0], &a.gallery[1], &a.gallery[2]})
      EXPECT_NE(AdSprite(*art), nullptr) << a.id << " " << *art;
  }
  // These ids have to exist in the shipped console with these settings, so a change to the console
  // may need one here.
  EXPECT_TRUE(net.placementConfig("i5d54f65826196").popup);
  EXPECT_FALSE(net.placementConfig("ic55046b98c93d").popup);
  EXPECT_EQ(net.placementConfig("ncf89d233d3217").nativeKind, CreativeKind::PortraitVideo);
}

}  // namespace
