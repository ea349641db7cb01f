#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "sdk/ads/AdCatalogue.h"
#include "sdk/ads/AdListeners.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/ListenerSet.h"

namespace engine {
class Node;
}

namespace sdk::ads {

class RewardedVideoAd;
class InterstitialAd;
class BannerAd;
class NativeAd;
class FullscreenAdView;

// An ad the network has filled: its creative and what the winning source said about it.
struct ServedAd {
  Creative creative;
  CallbackInfo info;
  AdSize size;
};

// How a load ended.
struct LoadResult {
  bool ok = false;
  ServedAd ad;
  AdErrorEvent error;
};

// What the network's console says about a placement.
struct PlacementConfig {
  bool popup = false;                      // an interstitial shown as a centred box
  std::optional<CreativeKind> nativeKind;  // pins the creative kind of a native placement
  std::optional<NativeStyle> nativeStyle;  // the layout a native placement is drawn in
};

// The simulated ad-mediation network. One exists per engine, as a component of a scene node
// "AdNetwork"; Get() makes it on first use. Call it from the main thread only.
class AdNetwork : public engine::Component {
 public:
  AdNetwork();
  ~AdNetwork() override;

  static AdNetwork& Get();
  static AdNetwork* Current();

  // --- the SDK as a whole
  void SetChannel(const std::string& channel);
  const std::string& channel() const { return channel_; }
  // The network's own debug lines ("[AdNetwork] ...") in the game's log.
  void SetLogDebug(bool on) { logDebug_ = on; }
  bool logDebug() const { return logDebug_; }
  // Answers `listener` in a later frame with the location of the setting `ads.user_location`.
  void GetUserLocation(std::shared_ptr<UserLocationListener> listener);
  ConsentLevel GetConsentLevel() const { return consent_; }
  // Keeps the level in the preferences.
  void SetConsentLevel(ConsentLevel level);
  // The consent dialog on the overlay; the setting `ads.consent_answer` answers it at once.
  void ShowConsentDialog();
  bool consentDialogShown() const { return consentDialog_ != nullptr; }
  // Starts the SDK. The key is checked but never written anywhere.
  void InitSdk(const std::string& appId, const std::string& appKey, std::shared_ptr<InitListener> listener = {});
  bool initialised() const { return initialised_; }
  const std::string& appId() const { return appId_; }

  RewardedVideoAd& rewardedVideo() { return *rewarded_; }
  InterstitialAd& interstitial() { return *interstitial_; }
  BannerAd& banner() { return *banner_; }
  NativeAd& native() { return *native_; }

  // --- configuration (tests set these before loading)
  const AdSettings& settings() const { return settings_; }
  void SetSettings(const AdSettings& s);
  const AdCatalogue& catalogue() const { return catalogue_; }
  void SetCatalogue(AdCatalogue catalogue);
  void SetPlacementConfig(const std::string& placementId, PlacementConfig config);
  PlacementConfig placementConfig(const std::string& placementId) const;

  // --- queries for tests and the scenario runner
  bool IsLoaded(const std::string& placementId) const;
  bool IsFailed(const std::string& placementId) const;
  bool IsLoading(const std::string& placementId) const;
  bool IsShowing(const std::string& placementId) const;
  // Every placement registered for automatic loading or asked to load has loaded or failed.
  bool AllSettled() const;
  struct FullscreenInfo {
    AdFormat format;
    std::string placementId;
    bool rewardEarned;
    bool closable;
    double elapsed;
  };
  std::optional<FullscreenInfo> CurrentFullscreen() const;
  // Plays the full-screen ad on screen to its end (reward included) and closes it.
  bool FinishFullscreen();
  // Closes the full-screen ad on screen at once, before any reward.
  bool AbandonFullscreen();
  // The overlay node of the ad shown for a placement (banner, native or full-screen).
  engine::Node* ViewOf(const std::string& placementId) const;
  // Lines of the last toast, empty when none is up.
  std::string toastText() const;
  std::mt19937_64& rng() { return rng_; }

  // --- used by the formats and views
  void Post(std::function<void()> deliver);
  uint64_t Schedule(double delaySeconds, std::function<void()> fn);
  // Cancels a scheduled call or a whole load.
  void Cancel(uint64_t token);
  double now() const;
  // Runs an auction for a placement, sending the ad-source events to `sources`, and calls
  // `done` when the latency has passed. Cancel(token) stops it silently.
  uint64_t StartLoad(AdFormat format, const std::string& placementId, AdSize size, const LocalExtra& extra,
                     CreativeKind kind, SourceSink sources, std::function<void(LoadResult)> done);
  void DebugLine(const std::string& text) const;
  // A short note of the network on top of everything (the click toast).
  void ShowToast(const std::string& title, const std::string& line);
  // A tap on an ad: the toast naming its advertiser.
  void NoteClick(const ServedAd& ad);
  // Layers of the overlay: "AdViews" (banners, natives), "AdFullscreen", "AdToasts".
  engine::Node& Layer(const char* name);
  // Hides every banner and native view, and those placed while hidden, until shown again. Each ad
  // keeps its state (still showing, no event, no impression); a hidden banner does not refresh and
  // a hidden native video stands still. Full-screen ads and toasts are not affected.
  void SetViewsHidden(bool hidden);
  bool viewsHidden() const { return viewsHidden_; }
  std::string NewImpressionId();
  // The full-screen ad on screen, if any.
  FullscreenAdView* fullscreen() const { return fullscreen_; }
  void SetFullscreen(FullscreenAdView* view) { fullscreen_ = view; }

  // --- engine calls
  void Awake() override;
  void OnDestroy() override;

 private:
  void Pump();
  void LoadConsole();
  void CloseConsentDialog(ConsentLevel level);
  ConsentLevel LoadConsentLevel() const;
  void SaveConsentLevel(ConsentLevel level);

  std::string channel_;
  bool logDebug_ = false;
  bool initialised_ = false;
  std::string appId_;
  ConsentLevel consent_ = ConsentLevel::Unknown;
  engine::Node* consentDialog_ = nullptr;
  engine::Node* toast_ = nullptr;
  uint64_t toastToken_ = 0;
  std::string toastText_;
  bool viewsHidden_ = false;
  FullscreenAdView* fullscreen_ = nullptr;

  AdSettings settings_;
  AdCatalogue catalogue_;
  std::map<std::string, PlacementConfig> console_;
  std::mt19937_64 rng_;

  std::unique_ptr<RewardedVideoAd> rewarded_;
  std::unique_ptr<InterstitialAd> interstitial_;
  std::unique_ptr<BannerAd> banner_;
  std::unique_ptr<NativeAd> native_;

  struct Timed {
    double due;
    uint64_t seq;
    std::function<void()> fn;
  };
  std::map<uint64_t, Timed> timeline_;  // by token
  std::map<uint64_t, std::vector<uint64_t>> loads_;  // a load's token -> its steps' tokens
  uint64_t nextToken_ = 1;
  std::vector<std::function<void()>> events_;
  int hook_ = 0;
  uint64_t impressions_ = 0;
};

// A sink that posts each ad-source call to the listeners of `set`.
template <class L>
SourceSink MakeSink(AdNetwork& net, ListenerSet<L>& set) {
  return [&net, &set](std::function<void(AdSourceListener&)> call) {
    net.Post([&set, call] { set.Each([&](L& l) { call(l); }); });
  };
}

}  // namespace sdk::ads
