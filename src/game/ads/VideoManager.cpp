/*
 * Registers the rewarded-video placements for the SDK's automatic loading, plays one on request
 * and passes the outcome on to the game. AddEvent hooks up the handlers, Load builds a sample per
 * placement, and Show plays a sample that reports ready. Two callbacks have an effect beyond the
 * log: onReward broadcasts VideoClose, and onAdVideoClosedEvent reports the close to AdsManager.
 * Since these are independent, a close without a reward is reported but broadcasts nothing here.
 */
#include "game/ads/VideoManager.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "game/ads/AdsEnums.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSupport.h"
#include "game/core/EventCenter.h"
#include "game/core/Services.h"
#include "game/data/AdCatalogueManagers.h"

namespace game {

using engine::Log;

namespace {
sdk::ads::RewardedVideoAd& Sdk() { return sdk::ads::AdNetwork::Get().rewardedVideo(); }
}  // namespace

// --- VideoAdSample

void VideoAdSample::AotoLoad(const std::string& placementId) {
  mPlacementId_rewardvideo_all = placementId;
  // The extra data is set before the placement is registered, so it is in place when automatic
  // loading begins.
  Sdk().SetAutoLocalExtra(placementId, ads::PlayerExtra());
  Sdk().AddAutoLoadPlacements({placementId});
}

// Asks the automatic-loading side of the SDK, which matches ShowAutoAd below; the id must have
// been set by AotoLoad.
bool VideoAdSample::hasVideoAdReady() {
  Log::Debug("判断是否有广告缓存 =>");
  bool ready = Sdk().AutoLoadAdReady(mPlacementId_rewardvideo_all);
  Log::Debug(std::string("判断是否有广告缓存 hasVideoAdReady") + (ready ? "True" : "False"));
  return ready;
}

// Does nothing but log when no video is ready; the message to the player comes from
// VideoManager::Show.
void VideoAdSample::ShowReward() {
  Log::Debug("看广告 ShowReward ");
  if (hasVideoAdReady()) showAutoRewardAd();
}

void VideoAdSample::showAutoRewardAd() {
  Log::Debug("展示广告 " + mPlacementId_rewardvideo_all + " ");
  Sdk().ShowAutoAd(mPlacementId_rewardvideo_all);
}

// --- VideoManager

VideoManager::VideoManager() = default;
VideoManager::~VideoManager() = default;

void VideoManager::AddEvent() {
  // Keeps a repeated call from subscribing the handlers again, which would broadcast each reward
  // twice.
  if (client_) return;
  client_ = std::make_unique<RewardedVideoClient>(sdk::ads::AdNetwork::Get());
  RewardedVideoEvents& ev = client_->events;
  ev.onAdLoad += [this](const AdEvent& e) { onVideoAdLoad(e); };
  ev.onAdLoadFail += [this](const AdErrorEvent& e) { onVideoAdLoadFail(e); };
  ev.onAdVideoStartEvent += [this](const AdEvent& e) { onAdVideoStartEvent(e); };
  ev.onAdVideoEndEvent += [this](const AdEvent& e) { onAdVideoEndEvent(e); };
  ev.onAdVideoPlayFail += [this](const AdErrorEvent& e) { onAdVideoPlayFail(e); };
  ev.onAdClick += [this](const AdEvent& e) { onAdVideoClick(e); };
  ev.onReward += [this](const AdEvent& e) { onReward(e); };
  ev.onAdVideoClosedEvent += [this](const AdEvent& e) { onAdVideoClosedEvent(e); };
  ev.onRewardedVideoAdAgainPlayStart += [this](const AdEvent& e) { onRewardedVideoAdAgainPlayStart(e); };
  ev.onRewardedVideoAdAgainPlayFail += [this](const AdErrorEvent& e) { onRewardedVideoAdAgainPlayFail(e); };
  ev.onRewardedVideoAdAgainPlayEnd += [this](const AdEvent& e) { onRewardedVideoAdAgainPlayEnd(e); };
  ev.onRewardedVideoAdAgainPlayClicked += [this](const AdEvent& e) { onRewardedVideoAdAgainPlayClicked(e); };
  ev.onAgainReward += [this](const AdEvent& e) { onAgainReward(e); };
}

void VideoManager::Load() {
  // Both containers are renewed together and before any early return, so Show can rely on adDic
  // whenever id_list is present. Earlier samples are dropped.
  id_list.emplace();
  adDic.emplace();
  Excel_广告位类型_DataManager* slots = ads::SlotTable();
  if (!slots) return;
  auto [row, ids] = slots->GetData(int32_t(BaseAdsType::激励视频), int32_t(RewardAds::激励视频));
  if (!ids || ids->empty()) return;
  for (const std::string& id : *ids) {
    // The list keeps the catalogue's order and any repeats, while the map holds one sample per id,
    // the last one made.
    id_list->push_back(id);
    auto sample = std::make_unique<VideoAdSample>();
    sample->AotoLoad(id);
    (*adDic)[id] = std::move(sample);
  }
}

// Goes through the possible obstacles in order, nothing loaded, unknown id, no video ready, and
// stops at the first with its own toast.
void VideoManager::Show(const std::string& id) {
  if (!id_list || id_list->empty()) {
    ads::Toast("id_list 的 Count <= 0");
    return;
  }
  auto it = adDic->find(id);
  if (it == adDic->end()) {
    ads::Toast("广告位id " + id + " 没有实例");
    return;
  }
  if (!it->second->hasVideoAdReady()) {
    ads::Toast("广告位id " + id + " 没有准备好");
    return;
  }
  // ShowReward asks for readiness once more before it plays, so one successful show logs the check
  // twice.
  it->second->ShowReward();
}

// --- handlers

void VideoManager::onVideoAdLoad(const AdEvent& e) {
  Log::Debug("Developer callback onAdLoad :" + e.placementId);
}

void VideoManager::onVideoAdLoadFail(const AdErrorEvent& e) {
  Log::Debug("Developer callback onAdLoadFail :" + e.placementId + "--erg.code:" + e.errorCode +
             "--msg:" + e.errorMessage);
}

void VideoManager::onAdVideoStartEvent(const AdEvent& e) {
  Log::Debug("Developer onAdVideoStartEvent------->" + e.callbackInfo.ToJson());
}

void VideoManager::onAdVideoEndEvent(const AdEvent& e) {
  Log::Debug("Developer onAdVideoEndEvent------->" + e.callbackInfo.ToJson());
}

void VideoManager::onAdVideoPlayFail(const AdErrorEvent& e) {
  // Building the text through the JSON library escapes quotes and line breaks in the SDK's
  // message.
  nlohmann::json j = {{"code", e.errorCode}, {"message", e.errorMessage}};
  Log::Debug("Developer onAdVideoPlayFail------->" + j.dump());
}

void VideoManager::onAdVideoClick(const AdEvent& e) {
  Log::Debug("Developer callback onAdClick :" + e.placementId);
}

void VideoManager::onReward(const AdEvent& e) {
  Log::Debug("Developer onReward------->" + e.callbackInfo.ToJson());
  // VideoClose goes out when the reward is earned, not when the video is closed, so its listeners
  // may run while the ad is still on screen.
  EventCenter::Broadcast(EventType::VideoClose, e.placementId);
}

void VideoManager::onAdVideoClosedEvent(const AdEvent& e) {
  Log::Debug("Developer onAdVideoClosedEvent------->" + e.callbackInfo.ToJson());
  // Without an AdsManager service the close is just logged.
  if (AdsManager* adsManager = Service<AdsManager>())
    adsManager->Close(AdsType::激励视频, e.placementId, 0, 0);
}

void VideoManager::onRewardedVideoAdAgainPlayStart(const AdEvent& e) {
  Log::Debug("Developer onRewardedVideoAdAgainPlayStart------->" + e.callbackInfo.ToJson());
}

void VideoManager::onRewardedVideoAdAgainPlayFail(const AdErrorEvent& e) {
  Log::Debug("Developer onRewardedVideoAdAgainPlayFail------code:" + e.errorCode +
             "---message:" + e.errorMessage);
}

void VideoManager::onRewardedVideoAdAgainPlayEnd(const AdEvent& e) {
  Log::Debug("Developer onRewardedVideoAdAgainPlayEnd------->" + e.callbackInfo.ToJson());
}

void VideoManager::onRewardedVideoAdAgainPlayClicked(const AdEvent& e) {
  Log::Debug("Developer onRewardedVideoAdAgainPlayClicked------->" + e.callbackInfo.ToJson());
}

// The reward of a replayed video is logged and, unlike onReward, broadcasts no VideoClose.
void VideoManager::onAgainReward(const AdEvent& e) {
  Log::Debug("Developer onAgainReward------->" + e.callbackInfo.ToJson());
}

}  // namespace game
