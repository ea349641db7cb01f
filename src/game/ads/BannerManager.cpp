/*
 * Loads, shows and reloads banner ads through the SDK, with one sample object for each placement
 * id. Load reads the slot table and requests each banner at a computed size, Show places a sample
 * in a rectangle, and Delete removes the ad and requests it again. SDK events reach the handlers
 * only after AddEvent has subscribed them. Most handlers just log, but a tap on the close button
 * goes out to AdsManager and is then broadcast to the rest of the game.
 */
#include "game/ads/BannerManager.h"

#include "engine/Log.h"
#include "game/ads/AdsEnums.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSupport.h"
#include "game/ads/Sizi.h"
#include "game/core/EventCenter.h"
#include "game/core/Services.h"
#include "game/data/AdCatalogueManagers.h"

namespace game {

using engine::Log;

namespace {
sdk::ads::BannerAd& Sdk() { return sdk::ads::AdNetwork::Get().banner(); }
}  // namespace

// --- BannerAdSample

sdk::ads::LoadExtras BannerAdSample::LoadExtras(int32_t width, int32_t height) {
  namespace x = sdk::ads::extra;
  // The same width and height are given under several keys: as plain numbers, as an AdSize, and
  // the width once more for inline adaptive banners. A change of size has to reach all of them.
  return {
      {x::kWidth, width},
      {x::kHeight, height},
      {x::kBannerAdSize, sdk::ads::AdSize{width, height, false}},
      {x::kInlineAdaptiveWidth, width},
      {x::kInlineAdaptiveOrientation, int(sdk::ads::AdOrientation::Current)},
  };
}

// Stores the id that the show, hide and remove calls below work on, so it has to run before any of
// them.
void BannerAdSample::Load(const std::string& placementId, int32_t width, int32_t height) {
  mPlacementId_Banner_all = placementId;
  Sdk().LoadBannerAd(placementId, LoadExtras(width, height));
}

void BannerAdSample::showBannerAd(int32_t x, int32_t y, int32_t width, int32_t height) {
  Sdk().ShowBannerAd(mPlacementId_Banner_all, sdk::ads::AdRect{x, y, width, height, false});
}

void BannerAdSample::removeBannerAd() { Sdk().CleanBannerAd(mPlacementId_Banner_all); }
void BannerAdSample::SetBannerAd(const std::string& extra) {
  Sdk().ShowBannerAd(mPlacementId_Banner_all, extra);
}
void BannerAdSample::hideBannerAd() { Sdk().HideBannerAd(mPlacementId_Banner_all); }
void BannerAdSample::reshowBannerAd() { Sdk().ReshowBannerAd(mPlacementId_Banner_all); }

// --- BannerManager

BannerManager::BannerManager() = default;
BannerManager::~BannerManager() = default;

// The client doubles as the "already subscribed" mark: a second call returns at once, otherwise
// each event would be handled twice. The lambdas capture `this`, so the manager must stay at one
// address while the client lives.
void BannerManager::AddEvent() {
  if (client_) return;
  client_ = std::make_unique<BannerClient>(sdk::ads::AdNetwork::Get());
  BannerEvents& ev = client_->events;
  ev.onAdLoad += [this](const AdEvent& e) { onAdLoad(e); };
  ev.onAdLoadFail += [this](const AdErrorEvent& e) { onAdLoadFail(e); };
  ev.onAdImpress += [this](const AdEvent& e) { onAdImpress(e); };
  ev.onAdAutoRefresh += [this](const AdEvent& e) { onAdAutoRefresh(e); };
  ev.onAdAutoRefreshFail += [this](const AdErrorEvent& e) { onAdAutoRefreshFail(e); };
  ev.onAdClick += [this](const AdEvent& e) { onAdClick(e); };
  ev.onAdCloseButtonTapped += [this](const AdEvent& e) { onAdCloseButtonTapped(e); };
  ev.startLoadingADSource += [this](const AdEvent& e) { startLoadingADSource(e); };
  ev.finishLoadingADSource += [this](const AdEvent& e) { finishLoadingADSource(e); };
  ev.failToLoadADSource += [this](const AdErrorEvent& e) { failToLoadADSource(e); };
  ev.startBiddingADSource += [this](const AdEvent& e) { startBiddingADSource(e); };
  ev.finishBiddingADSource += [this](const AdEvent& e) { finishBiddingADSource(e); };
  ev.failBiddingADSource += [this](const AdErrorEvent& e) { failBiddingADSource(e); };
}

void BannerManager::Load() {
  // Starts a new map, dropping samples from an earlier load. It comes before the table check so
  // that the map exists even without a table; Load(id, w, h) relies on that.
  adDic.emplace();
  Excel_广告位类型_DataManager* slots = ads::SlotTable();
  if (!slots) return;
  for (const auto& [subType, row] : slots->GetTypeList(int32_t(BaseAdsType::Banner))) {
    // The width is the same for all slots, while the height depends on the row, so every placement
    // of one row is requested at one size.
    int32_t w = Sizi::AdWidth();
    int32_t h = Sizi::BannerHeight(*row);
    for (const std::string& id : slots->Get广告位类型List(row)) Load(id, w, h);
  }
}

void BannerManager::Load(const std::string& id, int32_t w, int32_t h) {
  // A single load before the full one triggers the full one first. This cannot recurse further,
  // because Load() creates the map before it calls back here.
  if (!adDic) Load();
  // A new id gets an empty entry that the next line fills. A known id keeps its sample and is only
  // requested again, at the new size.
  auto& sample = (*adDic)[id];
  if (!sample) sample = std::make_unique<BannerAdSample>();
  sample->Load(id, w, h);
}

// An id without a sample gives the player a toast. A sample shows that a load was requested, not
// that it has finished; the SDK call is made either way.
void BannerManager::Show(const std::string& id, const SiziData& sizi) {
  if (adDic)
    if (auto it = adDic->find(id); it != adDic->end()) {
      it->second->showBannerAd(sizi.x, sizi.y, sizi.w, sizi.h);
      return;
    }
  ads::Toast("广告位 " + id + " 未加载");
}

// Only the SDK's ad is removed; the sample stays in the map and is reused by the reload. An id
// that was never loaded is ignored.
void BannerManager::Delete(const std::string& id, int32_t w, int32_t h) {
  if (!adDic) return;
  auto it = adDic->find(id);
  if (it == adDic->end()) return;
  it->second->removeBannerAd();
  Load(id, w, h);
}

// --- handlers

void BannerManager::onAdLoad(const AdEvent& e) {
  Log::Debug("Developer callback onAdLoad :" + e.placementId);
}

void BannerManager::onAdLoadFail(const AdErrorEvent& e) {
  Log::Debug("Developer callback onAdLoadFail : : " + e.placementId + "--code:" + e.errorCode +
             "--msg:" + e.errorMessage);
}

void BannerManager::onAdImpress(const AdEvent& e) {
  Log::Debug("Developer callback onAdImpress :" + e.placementId);
}

void BannerManager::onAdAutoRefresh(const AdEvent& e) {
  Log::Debug("Developer callback onAdAutoRefresh :" + e.placementId);
}

void BannerManager::onAdAutoRefreshFail(const AdErrorEvent& e) {
  Log::Debug("Developer callback onAdAutoRefreshFail : " + e.placementId);
}

void BannerManager::onAdClick(const AdEvent& e) {
  Log::Debug("Developer callback onAdClick :" + e.placementId);
}

void BannerManager::onAdCloseButtonTapped(const AdEvent& e) {
  Log::Debug("Developer callback onAdCloseButtonTapped :" + e.placementId);
  Excel_广告位类型_DataManager* slots = ads::SlotTable();
  const 广告位类型* row = slots ? slots->GetTypeData(e.placementId) : nullptr;
  int32_t w = Sizi::AdWidth();
  // The height after a close has its own calculation, separate from the one in Load(). Without a
  // table row it is 0, and the close still goes ahead.
  int32_t h = row ? Sizi::BannerHeightAfterClose(*row) : 0;
  // The close is requested before the broadcast, so listeners run after AdsManager has handled it.
  // The broadcast goes out even when there is no AdsManager.
  if (AdsManager* adsManager = Service<AdsManager>()) adsManager->Close(AdsType::Banner, e.placementId, w, h);
  EventCenter::Broadcast(EventType::AdsClose, e.placementId);
}

// This handler and the ones below it log a fixed text without the placement id, and change no
// state.
void BannerManager::startLoadingADSource(const AdEvent&) {
  Log::Debug("Developer startLoadingADSource------");
}
void BannerManager::finishLoadingADSource(const AdEvent&) {
  Log::Debug("Developer finishLoadingADSource------");
}
void BannerManager::failToLoadADSource(const AdErrorEvent&) {
  Log::Debug("Developer failToLoadADSource------");
}
void BannerManager::startBiddingADSource(const AdEvent&) {
  Log::Debug("Developer startBiddingADSource------");
}
void BannerManager::finishBiddingADSource(const AdEvent&) {
  Log::Debug("Developer finishBiddingADSource------");
}
void BannerManager::failBiddingADSource(const AdErrorEvent&) {
  Log::Debug("Developer failBiddingADSource------");
}

}  // namespace game
