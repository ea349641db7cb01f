#pragma once
#include "sdk/ads/AdTypes.h"

namespace sdk::ads {

// Every callback is delivered on the main thread inside the frame loop, never inside the call
// that caused it. A listener overrides what it wants; the rest do nothing.

// The ad sources bidding and loading for a request, common to every format.
class AdSourceListener {
 public:
  virtual ~AdSourceListener() = default;
  virtual void startLoadingADSource(const AdEvent&) {}
  virtual void finishLoadingADSource(const AdEvent&) {}
  virtual void failToLoadADSource(const AdErrorEvent&) {}
  virtual void startBiddingADSource(const AdEvent&) {}
  virtual void finishBiddingADSource(const AdEvent&) {}
  virtual void failBiddingADSource(const AdErrorEvent&) {}
};

class RewardedVideoListener : public AdSourceListener {
 public:
  virtual void onAdLoad(const AdEvent&) {}
  virtual void onAdLoadFail(const AdErrorEvent&) {}
  // The video started playing: the show has begun.
  virtual void onAdVideoStartEvent(const AdEvent&) {}
  virtual void onAdVideoEndEvent(const AdEvent&) {}
  // The ad could not be shown (not ready, another full-screen ad on screen).
  virtual void onAdVideoPlayFail(const AdErrorEvent&) {}
  virtual void onAdClick(const AdEvent&) {}
  // The viewer earned the reward: once per show, only when the video played to its end.
  virtual void onReward(const AdEvent&) {}
  // The ad was closed: exactly once per show.
  virtual void onAdVideoClosedEvent(const AdEvent&) {}
  // The "watch another" offer of the end card.
  virtual void onRewardedVideoAdAgainPlayStart(const AdEvent&) {}
  virtual void onRewardedVideoAdAgainPlayFail(const AdErrorEvent&) {}
  virtual void onRewardedVideoAdAgainPlayEnd(const AdEvent&) {}
  virtual void onRewardedVideoAdAgainPlayClicked(const AdEvent&) {}
  virtual void onAgainReward(const AdEvent&) {}
};

class InterstitialListener : public AdSourceListener {
 public:
  virtual void onInterstitialAdLoad(const AdEvent&) {}
  virtual void onInterstitialAdLoadFail(const AdErrorEvent&) {}
  virtual void onInterstitialAdShow(const AdEvent&) {}
  virtual void onInterstitialAdClick(const AdEvent&) {}
  // Exactly once per show.
  virtual void onInterstitialAdClose(const AdEvent&) {}
  virtual void onInterstitialAdShowFail(const AdErrorEvent&) {}
  virtual void onInterstitialAdStartPlayingVideo(const AdEvent&) {}
  virtual void onInterstitialAdEndPlayingVideo(const AdEvent&) {}
  virtual void onInterstitialAdFailedToPlayVideo(const AdErrorEvent&) {}
};

class BannerListener : public AdSourceListener {
 public:
  virtual void onAdLoad(const AdEvent&) {}
  virtual void onAdLoadFail(const AdErrorEvent&) {}
  // The banner came on screen.
  virtual void onAdImpress(const AdEvent&) {}
  virtual void onAdAutoRefresh(const AdEvent&) {}
  virtual void onAdAutoRefreshFail(const AdErrorEvent&) {}
  virtual void onAdClick(const AdEvent&) {}
  // The banner's own close button: the banner stays until the caller cleans it.
  virtual void onAdCloseButtonTapped(const AdEvent&) {}
};

class NativeListener : public AdSourceListener {
 public:
  virtual void onAdLoaded(const AdEvent&) {}
  virtual void onAdLoadFail(const AdErrorEvent&) {}
  virtual void onAdImpressed(const AdEvent&) {}
  virtual void onAdClicked(const AdEvent&) {}
  // The ad's dislike/close button: the view stays until the caller cleans it.
  virtual void onAdCloseButtonClicked(const AdEvent&) {}
  virtual void onAdVideoStart(const AdEvent&) {}
  virtual void onAdVideoEnd(const AdEvent&) {}
  // Each quarter of a native video's playback.
  virtual void onAdVideoProgress(const AdEvent&) {}
};

// Answer of the user-location query.
class UserLocationListener {
 public:
  virtual ~UserLocationListener() = default;
  virtual void didGetUserLocation(int location) = 0;
};

// Outcome of initialisation.
class InitListener {
 public:
  virtual ~InitListener() = default;
  virtual void initSuccess() {}
  virtual void initFail(const std::string& message) { (void)message; }
};

}  // namespace sdk::ads
