/*
 * Turns a request to show a rewarded video or an interstitial into a FullscreenAdView, and turns
 * the view's events back into listener callbacks. ShowAutoAd refuses while another full-screen ad
 * is up or nothing is ready; otherwise it takes the loaded ad, stamps it with an impression id and
 * scenario, and opens the view. The view reports through a lambda that leads to OnViewEvent, which
 * picks the listener method for each event. Callbacks go out through Post, so listeners run on a
 * later turn and not inside the call that caused them.
 */
#include "sdk/ads/FullscreenAds.h"

#include "sdk/ads/FullscreenAdView.h"

namespace sdk::ads {

namespace {
AdErrorEvent Error(const std::string& placementId, const CallbackInfo& info, const std::string& code,
                   const std::string& message) {
  AdErrorEvent e;
  e.placementId = placementId;
  e.callbackInfo = info;
  e.errorCode = code;
  e.errorMessage = message;
  return e;
}

// Why a show could not start, for the placement's listeners.
AdErrorEvent ShowError(AdFormat format, const std::string& placementId, const char* code, const char* message) {
  // No ad has been taken when a show is refused, so the info can name only the placement and the
  // format.
  CallbackInfo info;
  info.adunitId = placementId;
  info.adunitFormat = FormatName(format);
  return Error(placementId, info, code, message);
}
}  // namespace

// --- rewarded video

RewardedVideoAd::RewardedVideoAd(AdNetwork& net) : ListenedAutoLoadAds(net, AdFormat::RewardedVideo) {}

RewardedVideoAd& RewardedVideoAd::Instance() { return AdNetwork::Get().rewardedVideo(); }

void RewardedVideoAd::EmitLoaded(const AdEvent& e) { Post(&RewardedVideoListener::onAdLoad, e); }

void RewardedVideoAd::EmitLoadFailed(const AdErrorEvent& e) { Post(&RewardedVideoListener::onAdLoadFail, e); }

CreativeKind RewardedVideoAd::KindFor(const std::string&) {
  // An even draw of 0 or 1: 1 gives the portrait video, 0 the landscape kind.
  return std::uniform_int_distribution<int>(0, 1)(net_.rng()) ? CreativeKind::PortraitVideo : CreativeKind::Video;
}

void RewardedVideoAd::PlayFail(const std::string& placementId, const char* code, const char* message) {
  net_.DebugLine(std::string("激励视频无法展示 ") + placementId + ": " + message);
  Post(&RewardedVideoListener::onAdVideoPlayFail, ShowError(format_, placementId, code, message));
}

void RewardedVideoAd::ShowAutoAd(const std::string& placementId, const std::string& scenarioId) {
  // Tested before readiness, so a refused show leaves a loaded ad in place for a later call.
  if (net_.fullscreen()) return PlayFail(placementId, "4006", "Ad is showing: 已有全屏广告在展示");
  if (!AutoLoadAdReady(placementId)) return PlayFail(placementId, "4004", "No ad ready: 广告未准备好");
  // The dereference relies on the readiness check just above; keep the two together.
  ServedAd ad = *TakeForShow(placementId);
  // The id and scenario must be set before Open, which receives the ad as const and reports events
  // about it.
  ad.info.id = net_.NewImpressionId();
  ad.info.scenarioId = scenarioId;
  // The placement id is captured by copy because the view reports long after this call has
  // returned; `this` is captured raw, so the format object has to outlive the view.
  FullscreenAdView::Open(net_, FullscreenAdView::Mode::Rewarded, placementId, ad, false,
                         [this, placementId](ViewEvent ev, const CallbackInfo& info, const std::string& code,
                                             const std::string& msg) { OnViewEvent(ev, placementId, info, code, msg); });
}

void RewardedVideoAd::OnViewEvent(ViewEvent ev, const std::string& placementId, const CallbackInfo& info,
                                  const std::string& errorCode, const std::string& errorMessage) {
  AdEvent e{placementId, info};
  using L = RewardedVideoListener;
  // Callbacks that take a plain AdEvent share one signature, so the switch only chooses a member
  // pointer and a single Post at the end sends it.
  void (L::*plain)(const AdEvent&) = nullptr;
  switch (ev) {
    // Rewarded video has no callback for this event; returning here keeps the null pointer from
    // reaching Post.
    case ViewEvent::Shown: return;
    case ViewEvent::VideoStart: plain = &L::onAdVideoStartEvent; break;
    case ViewEvent::VideoEnd: plain = &L::onAdVideoEndEvent; break;
    case ViewEvent::Reward: plain = &L::onReward; break;
    case ViewEvent::Click: plain = &L::onAdClick; break;
    case ViewEvent::Close: plain = &L::onAdVideoClosedEvent; break;
    case ViewEvent::AgainStart: plain = &L::onRewardedVideoAdAgainPlayStart; break;
    case ViewEvent::AgainEnd: plain = &L::onRewardedVideoAdAgainPlayEnd; break;
    case ViewEvent::AgainReward: plain = &L::onAgainReward; break;
    case ViewEvent::AgainClick: plain = &L::onRewardedVideoAdAgainPlayClicked; break;
    // The one event here that carries an error, so it posts its own event type and leaves before
    // the shared Post.
    case ViewEvent::AgainFail: {
      Post(&L::onRewardedVideoAdAgainPlayFail, Error(placementId, info, errorCode, errorMessage));
      return;
    }
  }
  Post(plain, e);
}

// --- interstitial

InterstitialAd::InterstitialAd(AdNetwork& net) : ListenedAutoLoadAds(net, AdFormat::Interstitial) {}

InterstitialAd& InterstitialAd::Instance() { return AdNetwork::Get().interstitial(); }

void InterstitialAd::EmitLoaded(const AdEvent& e) { Post(&InterstitialListener::onInterstitialAdLoad, e); }

void InterstitialAd::EmitLoadFailed(const AdErrorEvent& e) {
  Post(&InterstitialListener::onInterstitialAdLoadFail, e);
}

CreativeKind InterstitialAd::KindFor(const std::string&) {
  double u = std::uniform_real_distribution<double>(0, 1)(net_.rng());
  // The draw lies in [0, 1): a share of 0 gives images only, 1 gives videos only, and 0.3 gives a
  // video about three times in ten.
  return u < net_.settings().interstitialVideoShare ? CreativeKind::Video : CreativeKind::Image;
}

void InterstitialAd::ShowFail(const std::string& placementId, const char* code, const char* message) {
  net_.DebugLine(std::string("插屏无法展示 ") + placementId + ": " + message);
  Post(&InterstitialListener::onInterstitialAdShowFail, ShowError(format_, placementId, code, message));
}

void InterstitialAd::ShowAutoAd(const std::string& placementId, const std::string& scenarioId) {
  if (net_.fullscreen()) return ShowFail(placementId, "4006", "Ad is showing: 已有全屏广告在展示");
  if (!AutoLoadAdReady(placementId)) return ShowFail(placementId, "4004", "No ad ready: 广告未准备好");
  ServedAd ad = *TakeForShow(placementId);
  ad.info.id = net_.NewImpressionId();
  ad.info.scenarioId = scenarioId;
  FullscreenAdView::Open(net_, FullscreenAdView::Mode::Interstitial, placementId, ad,
                         net_.placementConfig(placementId).popup,
                         [this, placementId](ViewEvent ev, const CallbackInfo& info, const std::string& code,
                                             const std::string& msg) { OnViewEvent(ev, placementId, info, code, msg); });
}

void InterstitialAd::OnViewEvent(ViewEvent ev, const std::string& placementId, const CallbackInfo& info,
                                 const std::string&, const std::string&) {
  AdEvent e{placementId, info};
  using L = InterstitialListener;
  void (L::*plain)(const AdEvent&) = nullptr;
  switch (ev) {
    case ViewEvent::Shown: plain = &L::onInterstitialAdShow; break;
    case ViewEvent::VideoStart: plain = &L::onInterstitialAdStartPlayingVideo; break;
    case ViewEvent::VideoEnd: plain = &L::onInterstitialAdEndPlayingVideo; break;
    case ViewEvent::Click: plain = &L::onInterstitialAdClick; break;
    case ViewEvent::Close: plain = &L::onInterstitialAdClose; break;
    // Reward and play-again events have no interstitial callback. They must return here, as
    // `plain` is still null.
    default: return;
  }
  Post(plain, e);
}

}  // namespace sdk::ads
