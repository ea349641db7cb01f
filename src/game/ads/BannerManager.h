#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/ads/AdsData.h"
#include "game/ads/SdkEvents.h"

namespace game {

// One banner placement: loaded at a size, shown in a screen rectangle, removed.
class BannerAdSample {
 public:
  std::string mPlacementId_Banner_all;

  void Load(const std::string& placementId, int32_t width, int32_t height);
  void showBannerAd(int32_t x, int32_t y, int32_t width, int32_t height);
  void removeBannerAd();
  // At a named place of the SDK ("top", "bottom"), hidden, shown again: unused by the game.
  void SetBannerAd(const std::string& extra);
  void hideBannerAd();
  void reshowBannerAd();

  // The extras of a load request at width x height.
  static sdk::ads::LoadExtras LoadExtras(int32_t width, int32_t height);
};

// The banner placements of the catalogue. A banner's own close button counts a closed ad of
// kind 604 and broadcasts AdsClose with the placement id.
class BannerManager {
 public:
  BannerManager();
  ~BannerManager();

  // Absent until the first Load; samples are never removed.
  std::optional<std::map<std::string, std::unique_ptr<BannerAdSample>>> adDic;

  void AddEvent();
  // Every banner slot at the screen's ad width, in table order.
  void Load();
  void Load(const std::string& id, int32_t w, int32_t h);
  void Show(const std::string& id, const SiziData& sizi);
  // Removes the banner and loads the placement again at w x h.
  void Delete(const std::string& id, int32_t w, int32_t h);

  // --- SDK handlers
  void onAdLoad(const AdEvent& e);
  void onAdLoadFail(const AdErrorEvent& e);
  void onAdImpress(const AdEvent& e);
  void onAdAutoRefresh(const AdEvent& e);
  void onAdAutoRefreshFail(const AdErrorEvent& e);
  void onAdClick(const AdEvent& e);
  void onAdCloseButtonTapped(const AdEvent& e);
  void startLoadingADSource(const AdEvent& e);
  void finishLoadingADSource(const AdEvent& e);
  void failToLoadADSource(const AdErrorEvent& e);
  void startBiddingADSource(const AdEvent& e);
  void finishBiddingADSource(const AdEvent& e);
  void failBiddingADSource(const AdErrorEvent& e);

  BannerClient* client() const { return client_.get(); }

 private:
  std::unique_ptr<BannerClient> client_;
};

}  // namespace game
