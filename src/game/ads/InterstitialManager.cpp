/*
 * Registers interstitial placements for automatic loading by the SDK and shows one when it is
 * ready. Load takes the ids of two slot subtypes from the table and records each in a map of
 * samples and in an id list; Show requires an id to be in both. AddEvent connects the SDK events
 * to the handlers, which log them, and the close handler also broadcasts the placement id.
 */
#include "game/ads/InterstitialManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "game/ads/AdsEnums.h"
#include "game/ads/AdsSupport.h"
#include "game/core/EventCenter.h"
#include "game/data/AdCatalogueManagers.h"

namespace game {

using engine::Log;

namespace {
sdk::ads::InterstitialAd& Sdk() { return sdk::ads::AdNetwork::Get().interstitial(); }
}  // namespace

// --- InterstitialAdSample

void InterstitialAdSample::AutoLoad(const std::string& placementId) {
  mPlacementId_interstitial_all = placementId;
  // The player's extras are set before the placement is registered, so that they are in place when
  // the automatic loading begins.
  Sdk().SetAutoLocalExtra(placementId, ads::PlayerExtra());
  Sdk().AddAutoLoadPlacements({placementId});
}

bool InterstitialAdSample::IsHasAd() { return Sdk().AutoLoadAdReady(mPlacementId_interstitial_all); }

// Does nothing when no ad is ready, and the caller is not told.
void InterstitialAdSample::ShowInterstitial() {
  if (IsHasAd()) showAutoInterstitialAd();
}

void InterstitialAdSample::showAutoInterstitialAd() { Sdk().ShowAutoAd(mPlacementId_interstitial_all); }

// --- InterstitialManager

InterstitialManager::InterstitialManager() = default;
InterstitialManager::~InterstitialManager() = default;

// Runs once: an existing client means the handlers are already attached, and attaching them again
// would log and broadcast each event twice.
void InterstitialManager::AddEvent() {
  if (client_) return;
  client_ = std::make_unique<InterstitialClient>(sdk::ads::AdNetwork::Get());
  InterstitialEvents& ev = client_->events;
  ev.onInterstitialAdLoad += [this](const AdEvent& e) { onInterstitialAdLoad(e); };
  ev.onInterstitialAdLoadFail += [this](const AdErrorEvent& e) { onInterstitialAdLoadFail(e); };
  ev.onInterstitialAdShow += [this](const AdEvent& e) { onInterstitialShow(e); };
  ev.onInterstitialAdClick += [this](const AdEvent& e) { onInterstitialAdClick(e); };
  ev.onInterstitialAdClose += [this](const AdEvent& e) { onInterstitialAdClose(e); };
  ev.onInterstitialAdShowFail += [this](const AdErrorEvent& e) { onInterstitialAdShowFail(e); };
  ev.onInterstitialAdStartPlayingVideo += [this](const AdEvent& e) { startVideoPlayback(e); };
  ev.onInterstitialAdEndPlayingVideo += [this](const AdEvent& e) { endVideoPlayback(e); };
  ev.onInterstitialAdFailedToPlayVideo += [this](const AdErrorEvent& e) { failVideoPlayback(e); };
}

void InterstitialManager::Load() {
  // The map and the list are always reset together, which is why Show may use the map once it has
  // seen the list. Both exist, empty, even when the slot table is missing.
  adDic.emplace();
  id_list.emplace();
  Excel_广告位类型_DataManager* slots = ads::SlotTable();
  if (!slots) return;
  for (InterstitialAds sub : {InterstitialAds::全屏, InterstitialAds::弹框}) {
    auto [row, ids] = slots->GetData(int32_t(BaseAdsType::插屏), int32_t(sub));
    // `ids` is null when the table has no data for the subtype, which is then skipped.
    if (ids) Load(*ids);
  }
}

// The map and the list must already exist, since both are used here unchecked; Load() creates
// them. An id that appears twice gets a new sample in the map and a second entry in the list,
// which does not affect the lookup in Show.
void InterstitialManager::Load(const std::vector<std::string>& ids) {
  for (const std::string& id : ids) {
    auto sample = std::make_unique<InterstitialAdSample>();
    sample->AutoLoad(id);
    (*adDic)[id] = std::move(sample);
    id_list->push_back(id);
  }
}

void InterstitialManager::Show(const std::string& id) {
  // A list that does not exist yet counts as not containing the id, so a show before the first
  // Load ends in this toast and never touches the map.
  if (!id_list || std::find(id_list->begin(), id_list->end(), id) == id_list->end()) {
    ads::Toast("id_list 不包含 " + id + " ");
    return;
  }
  auto it = adDic->find(id);
  if (it == adDic->end()) {
    ads::Toast("adDic 不包含 " + id + " ");
    return;
  }
  // An ad that is not ready is passed over without a toast or any other sign; only an unknown id
  // is reported to the player.
  if (it->second->IsHasAd()) it->second->showAutoInterstitialAd();
}

// --- handlers

void InterstitialManager::onInterstitialAdLoad(const AdEvent& e) {
  Log::Debug("Developer callback onInterstitialAdLoad :" + e.placementId);
}

void InterstitialManager::onInterstitialAdLoadFail(const AdErrorEvent& e) {
  Log::Debug("Developer callback onInterstitialAdLoadFail :" + e.placementId + "--erg.code:" + e.errorCode +
             "--msg:" + e.errorMessage);
}

void InterstitialManager::onInterstitialShow(const AdEvent& e) {
  Log::Debug("Developer callback onInterstitialAdShow :" + e.placementId);
}

void InterstitialManager::onInterstitialAdClick(const AdEvent& e) {
  Log::Debug("Developer callback onInterstitialAdClick :" + e.placementId);
}

void InterstitialManager::onInterstitialAdClose(const AdEvent& e) {
  Log::Debug("Developer callback onInterstitialAdClose :" + e.placementId);
  // Tells listeners which placement was closed. It is the one handler here with an effect beyond
  // the log, so code that waits for the ad to end depends on this event.
  EventCenter::Broadcast(EventType::InterstitialClose, e.placementId);
}

void InterstitialManager::onInterstitialAdShowFail(const AdErrorEvent& e) {
  Log::Debug("Developer callback onInterstitialAdShowFail :" + e.placementId);
}

// The playback handlers from here on are connected in AddEvent under the SDK's longer event names,
// and those names are what the log shows.
void InterstitialManager::startVideoPlayback(const AdEvent& e) {
  Log::Debug("Developer callback onInterstitialAdStartPlayingVideo :" + e.placementId);
}

void InterstitialManager::endVideoPlayback(const AdEvent& e) {
  Log::Debug("Developer callback onInterstitialAdEndPlayingVideo :" + e.placementId);
}

void InterstitialManager::failVideoPlayback(const AdErrorEvent& e) {
  Log::Debug("Developer callback onInterstitialAdFailedToPlayVideo :" + e.placementId +
             "--code:" + e.errorCode + "--msg:" + e.errorMessage);
}

}  // namespace game
