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

// A full-screen format's listeners, and its callbacks posted to them on a later turn.
template <class Listener>
class ListenedAutoLoadAds : public AutoLoadAds {
 public:
  void AddListener(Listener* l) { listeners_.Add(l); }
  void RemoveListener(Listener* l) { listeners_.Remove(l); }

 protected:
  using AutoLoadAds::AutoLoadAds;
  SourceSink Sink() override { return MakeSink(net_, listeners_); }
  template <class Event>
  void Post(void (Listener::*fn)(const Event&), const Event& e) {
    net_.Post([this, fn, e] { listeners_.Each([&](Listener& l) { (l.*fn)(e); }); });
  }

  ListenerSet<Listener> listeners_;
};

// Rewarded video with automatic loading: shown full screen, the reward is earned once, when
// the video has played to its end; every show ends in exactly one closed event.
class RewardedVideoAd : public ListenedAutoLoadAds<RewardedVideoListener> {
 public:
  explicit RewardedVideoAd(AdNetwork& net);
  static RewardedVideoAd& Instance();

  // Shows the placement's ready video; onAdVideoPlayFail when none is ready or another
  // full-screen ad is on screen.
  void ShowAutoAd(const std::string& placementId, const std::string& scenarioId = "");

  // Called by the view.
  void OnViewEvent(ViewEvent ev, const std::string& placementId, const CallbackInfo& info,
                   const std::string& errorCode = "", const std::string& errorMessage = "");

 protected:
  void EmitLoaded(const AdEvent& e) override;
  void EmitLoadFailed(const AdErrorEvent& e) override;
  CreativeKind KindFor(const std::string& placementId) override;

 private:
  void PlayFail(const std::string& placementId, const char* code, const char* message);
};

// Interstitials with automatic loading: full screen, or a centred box for placements the
// console marks as pop-ups; the close button comes after a delay; exactly one closed event.
class InterstitialAd : public ListenedAutoLoadAds<InterstitialListener> {
 public:
  explicit InterstitialAd(AdNetwork& net);
  static InterstitialAd& Instance();

  void ShowAutoAd(const std::string& placementId, const std::string& scenarioId = "");

  void OnViewEvent(ViewEvent ev, const std::string& placementId, const CallbackInfo& info,
                   const std::string& errorCode = "", const std::string& errorMessage = "");

 protected:
  void EmitLoaded(const AdEvent& e) override;
  void EmitLoadFailed(const AdErrorEvent& e) override;
  CreativeKind KindFor(const std::string& placementId) override;

 private:
  void ShowFail(const std::string& placementId, const char* code, const char* message);
};

}  // namespace sdk::ads
