#pragma once
#include <string>
#include <vector>

#include "sdk/ads/AutoLoadAds.h"

namespace sdk::ads {

// What happens on a full-screen ad, reported by its view to the format that showed it.
enum class ViewEvent {
  Shown, VideoStart, VideoEnd, Reward, Click, Close,
  AgainStart, AgainEnd, AgainReward, AgainClick, AgainFail
};

// Rewarded video with automatic loading: shown full screen, the reward is earned once, when
// the video has played to its end; every show ends in exactly one closed event.
class RewardedVideoAd : public AutoLoadAds {
 public:
  explicit RewardedVideoAd(AdNetwork& net);
  static RewardedVideoAd& Instance();

  void AddListener(RewardedVideoListener* l) { listeners_.Add(l); }
  void RemoveListener(RewardedVideoListener* l) { listeners_.Remove(l); }
  // Shows the placement's ready video; onAdVideoPlayFail when none is ready or another
  // full-screen ad is on screen.
  void ShowAutoAd(const std::string& placementId, const std::string& scenarioId = "");

  // Called by the view.
  void OnViewEvent(ViewEvent ev, const std::string& placementId, const CallbackInfo& info,
                   const std::string& errorCode = "", const std::string& errorMessage = "");

 protected:
  void EmitLoaded(const AdEvent& e) override;
  void EmitLoadFailed(const AdErrorEvent& e) override;
  SourceSink Sink() override;
  CreativeKind KindFor(const std::string& placementId) override;

 private:
  void PlayFail(const std::string& placementId, const char* code, const char* message);
  ListenerSet<RewardedVideoListener> listeners_;
};

// Interstitials with automatic loading: full screen, or a centred box for placements the
// console marks as pop-ups; the close button comes after a delay; exactly one closed event.
class InterstitialAd : public AutoLoadAds {
 public:
  explicit InterstitialAd(AdNetwork& net);
  static InterstitialAd& Instance();

  void AddListener(InterstitialListener* l) { listeners_.Add(l); }
  void RemoveListener(InterstitialListener* l) { listeners_.Remove(l); }
  void ShowAutoAd(const std::string& placementId, const std::string& scenarioId = "");

  void OnViewEvent(ViewEvent ev, const std::string& placementId, const CallbackInfo& info,
                   const std::string& errorCode = "", const std::string& errorMessage = "");

 protected:
  void EmitLoaded(const AdEvent& e) override;
  void EmitLoadFailed(const AdErrorEvent& e) override;
  SourceSink Sink() override;
  CreativeKind KindFor(const std::string& placementId) override;

 private:
  void ShowFail(const std::string& placementId, const char* code, const char* message);
  ListenerSet<InterstitialListener> listeners_;
};

}  // namespace sdk::ads
