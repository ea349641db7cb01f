/*
 * Keeps one sample per native ad placement and drives it through load, render, clean and reload.
 * AddEvent hooks the handlers to the SDK once. Load fills sampleDic from the slot catalogue, and
 * Show and Delete then work on the samples found there by placement id. The SDK's close button
 * comes back through onNativeAdCloseButtonClicked, which runs Delete and then tells the registered
 * listeners. The other handlers just log, so readiness is asked of the SDK through IsReady and not
 * remembered from a load callback.
 */
#include "game/ads/NativeManager.h"

#include "engine/Log.h"
#include "game/ads/AdsSupport.h"
#include "game/ads/Sizi.h"
#include "game/data/AdCatalogueManagers.h"

namespace game {

using engine::Log;

namespace {
// Looked up again on each call, so no reference to the network's native format is kept between
// calls.
sdk::ads::NativeAd& Sdk() { return sdk::ads::AdNetwork::Get().native(); }

// The braces fill the SDK record by position, so the order here must follow the order of its
// fields: position, size, the two colours, text size, then the pixel flag.
sdk::ads::NativeItemProperty Property(const ATNativeItemPropertyData& d) {
  return sdk::ads::NativeItemProperty{d.x,       d.y,         d.width,    d.height,
                                      d.bgcolor, d.textcolor, d.textsize, d.usesPixel};
}
}  // namespace

// --- NativeAdSample

void NativeAdSample::load(const std::string& placementId, int32_t width, int32_t height) {
  // The id is stored first because the ready check, the render and the clean all name the
  // placement through this field. On a sample that was not loaded it is empty.
  mPlacementId_native_all = placementId;
  Log::Debug("Developer load native, unit id = " + placementId);
  Sdk().LoadNativeAd(placementId, {{sdk::ads::extra::kNativeAdSize, sdk::ads::AdSize{width, height, false}}});
}

bool NativeAdSample::IsHasNativeAd() { return Sdk().HasAdReady(mPlacementId_native_all); }

// Copies each element of the template under the same name. An element added to NativeData reaches
// the screen only if it gets its own line here.
sdk::ads::NativeConfig NativeAdSample::Config(const NativeData& data) {
  sdk::ads::NativeConfig c;
  c.parentProperty = Property(data.parentProperty);
  c.appIconProperty = Property(data.appIconProperty);
  c.mainImageProperty = Property(data.mainImageProperty);
  c.titleProperty = Property(data.titleProperty);
  c.descProperty = Property(data.descProperty);
  c.adLogoProperty = Property(data.adLogoProperty);
  c.ctaButtonProperty = Property(data.ctaButtonProperty);
  c.dislikeButtonProperty = Property(data.dislikeButtonProperty);
  return c;
}

// Top and Bottom pin the ad to an edge. Any other type leaves the position alone and lets the
// height adapt, which is what NativeManager::Show gets, since it passes Common.
sdk::ads::RenderOptions NativeAdSample::Options(NativeShowType type) {
  namespace r = sdk::ads::render;
  switch (type) {
    case NativeShowType::Bottom:
      return {{r::kPosition, r::kBottom}};
    case NativeShowType::Top:
      return {{r::kPosition, r::kTop}};
    default:
      return {{r::kAdaptiveHeight, "1"}};
  }
}

// Builds a fresh view from the template at each show and keeps it in the sample, because
// CleanNativeView later has to hand the same view back to the SDK.
void NativeAdSample::showNative(NativeShowType type, const NativeData& data) {
  Log::Debug("Developer show native....");
  // The previous view, if any, frees what it held as it goes.
  nativeAdView = std::make_unique<sdk::ads::NativeAdView>(Config(data));
  Log::Debug("Developer renderAdToScene--->");
  // The view is passed by reference and stays owned by nativeAdView, so it must be stored there
  // before this call.
  Sdk().RenderAdToScene(mPlacementId_native_all, *nativeAdView, Options(type));
}

// Does nothing before the first show. The view object itself stays in place afterwards and is
// replaced by the next showNative.
void NativeAdSample::CleanNativeView() {
  Log::Debug("Developer cleanView native....");
  if (nativeAdView) Sdk().CleanAdView(mPlacementId_native_all, *nativeAdView);
}

// --- NativeManager

NativeManager::NativeManager() = default;
NativeManager::~NativeManager() = default;

// The handlers capture this, which holds because the client that stores them is a member and goes
// away with the manager.
void NativeManager::AddEvent() {
  // A second call would subscribe every handler twice and run each one twice per callback. The
  // client therefore also stays with the network that was current at the first call.
  if (client_) return;
  client_ = std::make_unique<NativeClient>(sdk::ads::AdNetwork::Get());
  NativeEvents& ev = client_->events;
  // The order of these additions is recorded in the client's subscriptions list, so moving a line
  // changes that record. The events of this format come first, then the six ad-source events.
  ev.onAdLoaded += [this](const AdEvent& e) { onNativeAdLoad(e); };
  ev.onAdLoadFail += [this](const AdErrorEvent& e) { onNativeAdLoadFail(e); };
  ev.onAdImpressed += [this](const AdEvent& e) { onNativeAdImpressed(e); };
  ev.onAdClicked += [this](const AdEvent& e) { onNativeAdClicked(e); };
  ev.onAdCloseButtonClicked += [this](const AdEvent& e) { onNativeAdCloseButtonClicked(e); };
  ev.onAdVideoStart += [this](const AdEvent& e) { onNativeAdVideoStart(e); };
  ev.onAdVideoEnd += [this](const AdEvent& e) { onNativeAdVideoEnd(e); };
  ev.onAdVideoProgress += [this](const AdEvent& e) { onNativeAdVideoProgress(e); };
  ev.startLoadingADSource += [this](const AdEvent& e) { startLoadingNativeADSource(e); };
  ev.finishLoadingADSource += [this](const AdEvent& e) { finishLoadingNativeADSource(e); };
  ev.failToLoadADSource += [this](const AdErrorEvent& e) { failToLoadNativeADSource(e); };
  ev.startBiddingADSource += [this](const AdEvent& e) { startBiddingNativeADSource(e); };
  ev.finishBiddingADSource += [this](const AdEvent& e) { finishBiddingNativeADSource(e); };
  ev.failBiddingADSource += [this](const AdErrorEvent& e) { failBiddingNativeADSource(e); };
}

void NativeManager::Load() {
  // Starts from an empty map, which drops earlier samples together with their views. It is set
  // before the catalogue is checked, so without a catalogue the map exists but is empty, and Show
  // answers with its toast.
  sampleDic.emplace();
  Excel_广告位类型_DataManager* slots = ads::SlotTable();
  if (!slots) return;
  // Walks every sub-type of the native kind and loads all its placement ids. The width is the same
  // for all; the height follows from the ratio of the row.
  for (const auto& [subType, row] : slots->GetTypeList(int32_t(BaseAdsType::原生)))
    for (const std::string& id : slots->Get广告位类型List(row))
      Load(id, Sizi::AdWidth(), Sizi::NativeHeight(*row));
}

// Loads one placement at a given size, creating its sample at the first request and reusing it
// later, so a reload keeps the sample's current view.
void NativeManager::Load(const std::string& id, int32_t w, int32_t h) {
  // The catalogue load sets the map before it calls back into this overload, so the two do not
  // recurse without end. A catalogue id is then requested twice: at its catalogue size and again
  // at w by h.
  if (!sampleDic) Load();
  auto& sample = (*sampleDic)[id];
  if (!sample) sample = std::make_unique<NativeAdSample>();
  sample->load(id, w, h);
}

// An unknown id and an absent map both count as not ready, and neither starts a load or shows a
// toast.
bool NativeManager::IsReady(const std::string& id) {
  if (!sampleDic) return false;
  auto it = sampleDic->find(id);
  return it != sampleDic->end() && it->second->IsHasNativeAd();
}

// Renders any placement that has a sample, without asking whether its ad is ready; that question
// is left to IsReady.
void NativeManager::Show(const std::string& id, const NativeData& data) {
  if (sampleDic)
    if (auto it = sampleDic->find(id); it != sampleDic->end()) {
      it->second->showNative(NativeShowType::Common, data);
      return;
    }
  // Reached both when nothing was loaded yet and when the id has no sample.
  ads::Toast("广告位 " + id + " 未加载");
}

// Takes the ad off the screen and requests the next one at w by h. Despite the name the sample
// stays in the map, so the placement can be shown again.
void NativeManager::Delete(const std::string& id, int32_t w, int32_t h) {
  if (sampleDic)
    if (auto it = sampleDic->find(id); it != sampleDic->end()) {
      // The clean comes before the new request, while the sample still holds the view that was
      // rendered.
      it->second->CleanNativeView();
      Load(id, w, h);
      return;
    }
  ads::Toast("广告位 " + id + " 未加载");
}

// --- handlers

void NativeManager::onNativeAdLoad(const AdEvent& e) {
  Log::Debug("广告加载成功 Developer onAdLoaded------:" + e.placementId);
}

// A failed load is logged with the SDK's callback data; no new request is made from here.
void NativeManager::onNativeAdLoadFail(const AdErrorEvent& e) {
  Log::Debug("广告加载失败 Developer onAdLoadFail------:" + e.placementId +
             "--code:" + e.callbackInfo.ToJson());
}

void NativeManager::onNativeAdImpressed(const AdEvent& e) {
  Log::Debug("广告展示成功 Developer onAdImpressed------:" + e.placementId);
}

void NativeManager::onNativeAdClicked(const AdEvent& e) {
  Log::Debug("广告被点击 Developer onAdClicked------:" + e.placementId);
}

void NativeManager::onNativeAdCloseButtonClicked(const AdEvent& e) {
  Log::Debug("广告关闭按钮被点击，部分广告平台有此回调 Developer onAdCloseButtonClicked------:" +
             e.placementId);
  Excel_广告位类型_DataManager* slots = ads::SlotTable();
  // The catalogue row is needed for the reload height. With no catalogue or no row for this id the
  // height passed is 0.
  const 广告位类型* row = slots ? slots->GetTypeData(e.placementId) : nullptr;
  Delete(e.placementId, Sizi::AdWidth(), row ? Sizi::NativeHeight(*row) : 0);
  // Forgetting erases from closedByButton_, which would break a loop over the vector itself. With
  // the copy, a listener removed during this round is still called in it and is left out from the
  // next close on.
  auto listeners = closedByButton_;  // a listener may forget itself
  for (auto& [owner, listener] : listeners) listener(e.placementId);
}

void NativeManager::ListenClosedByButton(const void* owner, ClosedByButton listener) {
  // Drops the owner's earlier listener first, so listening again replaces it and moves the owner
  // to the end of the call order.
  ForgetClosedByButton(owner);
  closedByButton_.emplace_back(owner, std::move(listener));
}

// Owners are compared by address alone and not dereferenced. An owner that is not registered
// changes nothing.
void NativeManager::ForgetClosedByButton(const void* owner) {
  std::erase_if(closedByButton_, [owner](const auto& l) { return l.first == owner; });
}

void NativeManager::onNativeAdVideoStart(const AdEvent& e) {
  Log::Debug("广告视频开始播放，部分广告平台有此回调 Developer onAdVideoStart------:" + e.placementId);
}

void NativeManager::onNativeAdVideoEnd(const AdEvent& e) {
  Log::Debug("广告视频结束播放，部分广告平台有此回调 Developer onAdVideoEnd------:" + e.placementId);
}

void NativeManager::onNativeAdVideoProgress(const AdEvent& e) {
  Log::Debug("广告视频播放进度，部分广告平台有此回调 Developer onAdVideoProgress------:" + e.placementId);
}

// The six ad-source handlers leave the record unnamed because their log lines do not mention the
// placement.
void NativeManager::startLoadingNativeADSource(const AdEvent&) {
  Log::Debug("广告源开始加载 Developer startLoadingADSource------");
}
void NativeManager::finishLoadingNativeADSource(const AdEvent&) {
  Log::Debug("广告源加载完成 Developer finishLoadingADSource------");
}
void NativeManager::failToLoadNativeADSource(const AdErrorEvent&) {
  Log::Debug("广告源失败 Developer failToLoadADSource------");
}
void NativeManager::startBiddingNativeADSource(const AdEvent&) {
  Log::Debug("广告源开始bidding Developer startBiddingADSource------");
}
void NativeManager::finishBiddingNativeADSource(const AdEvent&) {
  Log::Debug("广告源bidding成功 Developer finishBiddingADSource------");
}
void NativeManager::failBiddingNativeADSource(const AdErrorEvent&) {
  Log::Debug("广告源bidding失败 Developer failBiddingADSource------");
}

}  // namespace game
