#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/SdkEvents.h"

namespace game {

// One interstitial placement, loaded by the SDK's automatic loading.
class InterstitialAdSample {
 public:
  std::string mPlacementId_interstitial_all;

  void AutoLoad(const std::string& placementId);
  bool IsHasAd();
  void ShowInterstitial();
  void showAutoInterstitialAd();
};

// The interstitial placements of the full-screen and pop-up slots. The SDK's close becomes the
// game event InterstitialClose; an interstitial is not counted as a closed ad.
class InterstitialManager {
 public:
  InterstitialManager();
  ~InterstitialManager();

  std::optional<std::map<std::string, std::unique_ptr<InterstitialAdSample>>> adDic;
  std::optional<std::vector<std::string>> id_list;  // full-screen slot first, then pop-up

  void AddEvent();
  void Load();
  void Show(const std::string& id);

  // --- SDK handlers
  void onInterstitialAdLoad(const AdEvent& e);
  void onInterstitialAdLoadFail(const AdErrorEvent& e);
  void onInterstitialShow(const AdEvent& e);
  void onInterstitialAdClick(const AdEvent& e);
  void onInterstitialAdClose(const AdEvent& e);
  void onInterstitialAdShowFail(const AdErrorEvent& e);
  void startVideoPlayback(const AdEvent& e);
  void endVideoPlayback(const AdEvent& e);
  void failVideoPlayback(const AdErrorEvent& e);

  InterstitialClient* client() const { return client_.get(); }

 private:
  void Load(const std::vector<std::string>& ids);
  std::unique_ptr<InterstitialClient> client_;
};

}  // namespace game
