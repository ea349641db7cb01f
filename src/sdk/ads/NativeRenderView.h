#pragma once
#include <string>

#include "engine/Component.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/NativeAdView.h"

namespace sdk::ads {

class NativeAd;
class CreativeVisual;

// A native ad rendered on the overlay, node "AdView_<placementId>"; its dislike button is
// "AdClose_<placementId>" and its call to action "AdCta_<placementId>".
class NativeRenderView : public engine::Component {
 public:
  static NativeRenderView* Open(AdNetwork& net, NativeAd& owner, const std::string& placementId, uint64_t handle,
                                const ServedAd& ad, const NativeConfig& config, const RenderOptions& options);

  const std::string& placementId() const { return placementId_; }
  uint64_t handle() const { return handle_; }
  const ServedAd& ad() const { return ad_; }
  const NativeLayout& layout() const { return layout_; }
  double videoSeconds() const { return videoElapsed_; }

  void TapClose();
  void TapAd();

  void Update() override;
  void OnDestroy() override;

 private:
  void BuildVisuals();

  AdNetwork* net_ = nullptr;
  NativeAd* owner_ = nullptr;
  std::string placementId_;
  uint64_t handle_ = 0;
  ServedAd ad_;
  NativeConfig config_;
  NativeLayout layout_;
  double videoElapsed_ = 0;
  int quarters_ = 0;
  bool videoEnded_ = false;
  bool closeTapped_ = false;
  CreativeVisual* visual_ = nullptr;
};

}  // namespace sdk::ads
