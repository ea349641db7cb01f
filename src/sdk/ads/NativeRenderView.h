#pragma once
#include <string>

#include "engine/Component.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/NativeAdView.h"
#include "sdk/ads/NativeLayout.h"

namespace sdk::ads {

class NativeAd;
class CreativeVisual;

// A native ad rendered on the overlay, node "AdView_<placementId>"; its dislike button is
// "AdClose_<placementId>", its call to action "AdCta_<placementId>" and, for a video, its
// sound switch "AdMute_<placementId>".
class NativeRenderView : public engine::Component {
 public:
  static NativeRenderView* Open(AdNetwork& net, NativeAd& owner, const std::string& placementId,
                                uint64_t handle, const ServedAd& ad, const NativeConfig& config,
                                const RenderOptions& options, NativeStyle style);

  const std::string& placementId() const { return placementId_; }
  uint64_t handle() const { return handle_; }
  const ServedAd& ad() const { return ad_; }
  const NativeLayout& layout() const { return layout_; }
  double videoSeconds() const { return videoElapsed_; }
  // Videos start without sound, as in a feed.
  bool muted() const { return muted_; }

  void TapClose();
  void TapAd();
  void ToggleMute();

  void Update() override;
  void OnDestroy() override;

 private:
  void BuildVisuals();
  void RefreshControls();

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
  bool muted_ = true;
  CreativeVisual* visual_ = nullptr;
  engine::Node* progressFill_ = nullptr;
  engine::Node* muteButton_ = nullptr;
};

}  // namespace sdk::ads
