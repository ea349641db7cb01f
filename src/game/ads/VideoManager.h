#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/SdkEvents.h"

namespace game {

// One rewarded-video placement, loaded by the SDK's automatic loading.
class VideoAdSample {
 public:
  std::string mPlacementId_rewardvideo_all;

  // Registers the placement for automatic loading, with the player's extra data.
  void AotoLoad(const std::string& placementId);
  bool hasVideoAdReady();
  // Plays the video when one is ready.
  void ShowReward();
  void showAutoRewardAd();
};

// The rewarded-video placements of the catalogue. The SDK's reward becomes the game event
// VideoClose, its close a counted close of kind 601.
class VideoManager {
 public:
  VideoManager();
  ~VideoManager();

  // Absent until Load.
  std::optional<std::map<std::string, std::unique_ptr<VideoAdSample>>> adDic;
  std::optional<std::vector<std::string>> id_list;

  // Subscribes the handlers to the SDK's rewarded-video events (once).
  void AddEvent();
  // One sample per placement of the rewarded-video slot, each registered for automatic loading.
  void Load();
  void Show(const std::string& id);

  // --- SDK handlers
  void onVideoAdLoad(const AdEvent& e);
  void onVideoAdLoadFail(const AdErrorEvent& e);
  void onAdVideoStartEvent(const AdEvent& e);
  void onAdVideoEndEvent(const AdEvent& e);
  void onAdVideoPlayFail(const AdErrorEvent& e);
  void onAdVideoClick(const AdEvent& e);
  void onReward(const AdEvent& e);
  void onAdVideoClosedEvent(const AdEvent& e);
  void onRewardedVideoAdAgainPlayStart(const AdEvent& e);
  void onRewardedVideoAdAgainPlayFail(const AdErrorEvent& e);
  void onRewardedVideoAdAgainPlayEnd(const AdEvent& e);
  void onRewardedVideoAdAgainPlayClicked(const AdEvent& e);
  void onAgainReward(const AdEvent& e);

  // The SDK client the handlers are subscribed to (null before AddEvent).
  RewardedVideoClient* client() const { return client_.get(); }

 private:
  std::unique_ptr<RewardedVideoClient> client_;
};

}  // namespace game
