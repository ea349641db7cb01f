/*
 * Runs the ad network on an engine with a virtual clock and keeps a log of the callbacks it sends.
 * AdFixture starts the engine over a data folder private to the process, makes the network answer
 * at once and fill each request, and adds one Recorder as listener to all four formats. The
 * Recorder's overrides all end in Note, which stamps the event with the engine's frame and time
 * and appends it to one list that tests count and order. A test that holds a Call object around a
 * network call gets callbacks arriving inside it counted as reentrant.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/prefs/Prefs.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerAd.h"
#include "sdk/ads/FullscreenAds.h"
#include "sdk/ads/NativeAd.h"

namespace adtest {

// Set while a test is inside a call to the network, so listeners can prove they are never
// called from within it.
inline bool g_inCall = false;

// Works by scope, so the flag also falls when a failed ASSERT returns early. The flag is a plain
// bool and not a depth, so Calls must not be nested: the inner one would clear it for the outer.
struct Call {
  Call() { g_inCall = true; }
  ~Call() { g_inCall = false; }
};

// One callback as a listener saw it.
struct Seen {
  std::string name;
  std::string placementId;
  uint64_t frame;
  double time;
  // Empty for events that are not errors.
  std::string errorCode;
  std::string network;
};

// Records every callback of every format in order.
class Recorder : public sdk::ads::RewardedVideoListener,
                 public sdk::ads::InterstitialListener,
                 public sdk::ads::BannerListener,
                 public sdk::ads::NativeListener {
 public:
  std::vector<Seen> seen;
  // Only counted here; a test has to compare it with 0 itself.
  int reentrant = 0;

  // Frame and time come from the current engine, so callbacks may arrive only while an engine
  // exists.
  void Note(const char* name, const sdk::ads::AdEvent& e, const std::string& code = "") {
    // A reentrant callback is still recorded below, so counts and order stay complete.
    if (g_inCall) ++reentrant;
    seen.push_back({name, e.placementId, engine::Engine::Current()->clock().frameCount(),
                    engine::Engine::Current()->clock().time(), code, e.callbackInfo.networkName});
  }
  // An empty placement matches all placements, so Count("onReward") adds up the rewards of the
  // whole network.
  int Count(const std::string& name, const std::string& placement = "") const {
    int n = 0;
    for (auto& s : seen)
      if (s.name == name && (placement.empty() || s.placementId == placement)) ++n;
    return n;
  }
  // Names come in order of arrival, so a test can compare a whole sequence at once.
  std::vector<std::string> Names(const std::string& placement = "") const {
    std::vector<std::string> out;
    for (auto& s : seen)
      if (placement.empty() || s.placementId == placement) out.push_back(s.name);
    return out;
  }
  // There is no placement filter here, so times of different placements, and of formats sharing a
  // callback name, come mixed in order of arrival.
  std::vector<double> Times(const std::string& name) const {
    std::vector<double> out;
    for (auto& s : seen)
      if (s.name == name) out.push_back(s.time);
    return out;
  }

  // --- ad sources (shared by every format)
  void startLoadingADSource(const sdk::ads::AdEvent& e) override { Note("startLoadingADSource", e); }
  void finishLoadingADSource(const sdk::ads::AdEvent& e) override { Note("finishLoadingADSource", e); }
  void failToLoadADSource(const sdk::ads::AdErrorEvent& e) override {
    // Note takes the plain event, which has no error code to read, so the code is handed over
    // separately.
    Note("failToLoadADSource", e, e.errorCode);
  }
  void startBiddingADSource(const sdk::ads::AdEvent& e) override { Note("startBiddingADSource", e); }
  void finishBiddingADSource(const sdk::ads::AdEvent& e) override { Note("finishBiddingADSource", e); }
  void failBiddingADSource(const sdk::ads::AdErrorEvent& e) override {
    Note("failBiddingADSource", e, e.errorCode);
  }

  // --- rewarded video and banner share two names
  void onAdLoad(const sdk::ads::AdEvent& e) override { Note("onAdLoad", e); }
  // One override answers for each listener base that declares this name, so the name alone does
  // not tell the format. Tests tell them apart by placement id.
  void onAdLoadFail(const sdk::ads::AdErrorEvent& e) override { Note("onAdLoadFail", e, e.errorCode); }
  void onAdVideoStartEvent(const sdk::ads::AdEvent& e) override { Note("onAdVideoStartEvent", e); }
  void onAdVideoEndEvent(const sdk::ads::AdEvent& e) override { Note("onAdVideoEndEvent", e); }
  void onAdVideoPlayFail(const sdk::ads::AdErrorEvent& e) override {
    Note("onAdVideoPlayFail", e, e.errorCode);
  }
  void onAdClick(const sdk::ads::AdEvent& e) override { Note("onAdClick", e); }
  void onReward(const sdk::ads::AdEvent& e) override { Note("onReward", e); }
  void onAdVideoClosedEvent(const sdk::ads::AdEvent& e) override { Note("onAdVideoClosedEvent", e); }
  void onRewardedVideoAdAgainPlayStart(const sdk::ads::AdEvent& e) override {
    Note("onRewardedVideoAdAgainPlayStart", e);
  }
  void onRewardedVideoAdAgainPlayFail(const sdk::ads::AdErrorEvent& e) override {
    Note("onRewardedVideoAdAgainPlayFail", e, e.errorCode);
  }
  void onRewardedVideoAdAgainPlayEnd(const sdk::ads::AdEvent& e) override {
    Note("onRewardedVideoAdAgainPlayEnd", e);
  }
  void onRewardedVideoAdAgainPlayClicked(const sdk::ads::AdEvent& e) override {
    Note("onRewardedVideoAdAgainPlayClicked", e);
  }
  void onAgainReward(const sdk::ads::AdEvent& e) override { Note("onAgainReward", e); }

  // --- interstitial
  void onInterstitialAdLoad(const sdk::ads::AdEvent& e) override { Note("onInterstitialAdLoad", e); }
  void onInterstitialAdLoadFail(const sdk::ads::AdErrorEvent& e) override {
    Note("onInterstitialAdLoadFail", e, e.errorCode);
  }
  void onInterstitialAdShow(const sdk::ads::AdEvent& e) override { Note("onInterstitialAdShow", e); }
  void onInterstitialAdClick(const sdk::ads::AdEvent& e) override { Note("onInterstitialAdClick", e); }
  void onInterstitialAdClose(const sdk::ads::AdEvent& e) override { Note("onInterstitialAdClose", e); }
  void onInterstitialAdShowFail(const sdk::ads::AdErrorEvent& e) override {
    Note("onInterstitialAdShowFail", e, e.errorCode);
  }
  void onInterstitialAdStartPlayingVideo(const sdk::ads::AdEvent& e) override {
    Note("onInterstitialAdStartPlayingVideo", e);
  }
  void onInterstitialAdEndPlayingVideo(const sdk::ads::AdEvent& e) override {
    Note("onInterstitialAdEndPlayingVideo", e);
  }

  // --- banner
  void onAdImpress(const sdk::ads::AdEvent& e) override { Note("onAdImpress", e); }
  void onAdAutoRefresh(const sdk::ads::AdEvent& e) override { Note("onAdAutoRefresh", e); }
  void onAdAutoRefreshFail(const sdk::ads::AdErrorEvent& e) override {
    Note("onAdAutoRefreshFail", e, e.errorCode);
  }
  void onAdCloseButtonTapped(const sdk::ads::AdEvent& e) override { Note("onAdCloseButtonTapped", e); }

  // --- native
  void onAdLoaded(const sdk::ads::AdEvent& e) override { Note("onAdLoaded", e); }
  void onAdImpressed(const sdk::ads::AdEvent& e) override { Note("onAdImpressed", e); }
  void onAdClicked(const sdk::ads::AdEvent& e) override { Note("onAdClicked", e); }
  void onAdCloseButtonClicked(const sdk::ads::AdEvent& e) override { Note("onAdCloseButtonClicked", e); }
  void onAdVideoStart(const sdk::ads::AdEvent& e) override { Note("onAdVideoStart", e); }
  void onAdVideoEnd(const sdk::ads::AdEvent& e) override { Note("onAdVideoEnd", e); }
  void onAdVideoProgress(const sdk::ads::AdEvent& e) override { Note("onAdVideoProgress", e); }
};

// A data folder of this test program's own, so preferences never touch the user's.
inline void UseTestDataDir() {
  // Removed when the test program ends: each ctest case is a process of its own.
  struct Folder {
    std::filesystem::path path;
    // The overload with an error code is used because an exception leaving a destructor would end
    // the program.
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  // Static, so the folder is made on the first call only and tests in the same process share it,
  // along with whatever preferences an earlier one stored there.
  static const Folder folder{[] {
    // The process id keeps test programs that run at the same time out of each other's folders.
    auto d = std::filesystem::temp_directory_path() / ("adsdk-test-" + std::to_string(::getpid()));
    // A process that died before its cleanup may have left a folder behind under the same, reused
    // id.
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
  }()};
  const std::filesystem::path& dir = folder.path;
  engine::Paths::SetDataDir(dir);
  // Has to follow SetDataDir, so that the preferences are read from the test folder. It runs on
  // each call, even when the folder already exists.
  engine::Prefs::Reload();
}

inline engine::EngineOptions Options(uint64_t seed = 1, engine::Vec2i screen = {1080, 1920}) {
  // Done here because the options are evaluated before the engine's constructor runs, so the
  // engine never starts on the user's own data folder.
  UseTestDataDir();
  engine::EngineOptions o;
  o.seed = seed;
  o.screen = screen;
  return o;
}

// An engine on the virtual clock with the network instant and always filling, initialised,
// and a recorder listening to every format.
class AdFixture : public ::testing::Test {
 protected:
  explicit AdFixture(uint64_t seed = 1, engine::Vec2i screen = {1080, 1920})
      : engine_(Options(seed, screen)), net_(sdk::ads::AdNetwork::Get()) {
    sdk::ads::AdSettings s;
    // Equal bounds leave no spread, so the latency is 0 whatever the seed.
    s.latencyMin = s.latencyMax = 0;
    s.fillRate = 1;
    // Set before InitSdk, so no request is made under other settings.
    net_.SetSettings(s);
    net_.InitSdk("a1b2c3d4e5f607", "0123456789abcdef0123456789abcdef");
    net_.rewardedVideo().AddListener(&rec_);
    net_.interstitial().AddListener(&rec_);
    net_.banner().AddListener(&rec_);
    net_.native().AddListener(&rec_);
  }
  // Changes a copy of the current settings and puts it back whole, so fields the callback leaves
  // alone keep their values: lowering fillRate alone leaves the latency at 0.
  void Settings(const std::function<void(sdk::ads::AdSettings&)>& change) {
    sdk::ads::AdSettings s = net_.settings();
    change(s);
    net_.SetSettings(s);
  }
  void Frames(int n) { engine_.RunFrames(n); }
  // Counts 60 frames to the second and rounds up, so at least s seconds pass: 0.51 s is 30.6 and
  // runs 31 frames. The small subtraction keeps a rounding error such as 6.0000000001 from adding
  // a seventh frame.
  void Seconds(double s) { engine_.RunFrames(int(std::ceil(s * 60 - 1e-6))); }
  double Now() { return engine_.clock().time(); }

  // Members are built in the order of declaration, so the engine stands before the network is
  // fetched. The recorder exists by the time the constructor's body adds it as a listener.
  engine::Engine engine_;
  sdk::ads::AdNetwork& net_;
  Recorder rec_;
};

// The layout the game renders with (its template's defaults) in a given frame.
inline sdk::ads::NativeConfig GameTemplate(int x, int y, int w, int h) {
  sdk::ads::NativeConfig c;
  // Only the parent's frame comes from the arguments. The children keep fixed positions and sizes
  // and do not scale with w and h, so a parent narrower than 900 is smaller than its own button.
  auto set = [](sdk::ads::NativeItemProperty& p, int px, int py, int pw, int ph, const char* bg,
                const char* fg, int ts) { p = {px, py, pw, ph, bg, fg, ts, true}; };
  set(c.parentProperty, x, y, w, h, "#ffffff", "#000000", 17);
  set(c.adLogoProperty, 0, 0, 90, 60, "#ffffff", "#000000", 17);
  set(c.appIconProperty, 0, 100, 180, 150, "#ffffff", "#000000", 17);
  set(c.ctaButtonProperty, 0, 400, 900, 150, "#ff21bcab", "#ffffff", 17);
  set(c.descProperty, 180, 250, 700, 140, "#ffffff", "#777777", 10);
  set(c.mainImageProperty, 180, 20, 700, 290, "#ffffff", "#000000", 17);
  set(c.titleProperty, 0, 300, 180, 150, "#ffffff", "#000000", 12);
  set(c.dislikeButtonProperty, 825, 0, 75, 75, "#00000000", "#000000", 12);
  return c;
}

}  // namespace adtest
