#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Sprite.h"
#include "sdk/ads/AdNetwork.h"

namespace sdk::ads {

class BannerAd;

// A banner on the overlay, node "AdView_<placementId>", with its close button
// "AdClose_<placementId>". Counts the time it has been on screen towards its refresh.
class BannerView : public engine::Component {
 public:
  static BannerView* Open(AdNetwork& net, BannerAd& owner, const std::string& placementId, const ServedAd& ad,
                          const AdRect& rect);

  // Does ahead what building a banner of `ad` at `size` (units) would otherwise do in the frame it
  // opens in: fits its headline (kept by FitFontSize) and reads its pictures, held in `keep`
  // until the banner is built. What it shows is the same either way.
  static void Prepare(const ServedAd& ad, engine::Vec2 size, std::vector<engine::SpritePtr>& keep);

  const std::string& placementId() const { return placementId_; }
  const ServedAd& ad() const { return ad_; }
  const AdRect& rect() const { return rect_; }
  void Place(const AdRect& rect);
  // A new creative after a refresh.
  void SetAd(const ServedAd& ad);
  // A refreshed creative that is put up in the first frame no other banner refreshes in;
  // `shown` runs then.
  void QueueAd(const ServedAd& ad, std::function<void()> shown);
  // Seconds on screen since the last refresh began, and those it waits in all this time (the
  // refresh interval and this banner's own jitter).
  double shownSeconds() const { return sinceRefresh_; }
  double refreshDue() const { return due_; }

  void TapClose();
  void TapAd();

  void Update() override;

 private:
  void BuildVisuals();
  void DrawDue();

  AdNetwork* net_ = nullptr;
  BannerAd* owner_ = nullptr;
  std::string placementId_;
  ServedAd ad_;
  AdRect rect_;
  double sinceRefresh_ = 0;
  double due_ = 0;
  std::optional<ServedAd> queued_;
  std::function<void()> queuedShown_;
  bool closeTapped_ = false;
};

}  // namespace sdk::ads
