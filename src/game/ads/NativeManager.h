#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/ads/AdsData.h"
#include "game/ads/AdsEnums.h"
#include "game/ads/SdkEvents.h"
#include "sdk/ads/NativeAdView.h"

namespace game {

// One native placement: loaded at a size, rendered with the game's layout template, cleaned.
class NativeAdSample {
 public:
  std::string mPlacementId_native_all;
  // The view of the last show; absent before the first.
  std::unique_ptr<sdk::ads::NativeAdView> nativeAdView;

  void load(const std::string& placementId, int32_t width, int32_t height);
  bool IsHasNativeAd();
  void showNative(NativeShowType type, const NativeData& data);
  void CleanNativeView();

  // The SDK's render configuration of a layout template, element by element.
  static sdk::ads::NativeConfig Config(const NativeData& data);
  // "Position" = "Top"/"Bottom" for those types, "AdaptiveHeight" = "1" for Common and any other.
  static sdk::ads::RenderOptions Options(NativeShowType type);
};

// The native placements of the catalogue. A native's own close button cleans and reloads it
// silently: nothing is counted and no event is sent.
class NativeManager {
 public:
  NativeManager();
  ~NativeManager();

  std::optional<std::map<std::string, std::unique_ptr<NativeAdSample>>> sampleDic;

  void AddEvent();
  void Load();
  void Load(const std::string& id, int32_t w, int32_t h);
  bool IsReady(const std::string& id);
  void Show(const std::string& id, const NativeData& data);
  void Delete(const std::string& id, int32_t w, int32_t h);

  // --- SDK handlers
  void onNativeAdLoad(const AdEvent& e);
  void onNativeAdLoadFail(const AdErrorEvent& e);
  void onNativeAdImpressed(const AdEvent& e);
  void onNativeAdClicked(const AdEvent& e);
  void onNativeAdCloseButtonClicked(const AdEvent& e);
  void onNativeAdVideoStart(const AdEvent& e);
  void onNativeAdVideoEnd(const AdEvent& e);
  void onNativeAdVideoProgress(const AdEvent& e);
  void startLoadingNativeADSource(const AdEvent& e);
  void finishLoadingNativeADSource(const AdEvent& e);
  void failToLoadNativeADSource(const AdErrorEvent& e);
  void startBiddingNativeADSource(const AdEvent& e);
  void finishBiddingNativeADSource(const AdEvent& e);
  void failBiddingNativeADSource(const AdErrorEvent& e);

  NativeClient* client() const { return client_.get(); }

  // A screen that keeps the time a native stands on it hears here, after the native manager
  // has cleaned and reloaded it, that the player closed a placement with its own button. One
  // listener per owner; the manager itself still counts nothing.
  using ClosedByButton = std::function<void(const std::string& placementId)>;
  void ListenClosedByButton(const void* owner, ClosedByButton listener);
  void ForgetClosedByButton(const void* owner);

 private:
  std::unique_ptr<NativeClient> client_;
  std::vector<std::pair<const void*, ClosedByButton>> closedByButton_;
};

}  // namespace game
