/*
 * Puts one served native ad on the "AdViews" layer and turns what happens to it into calls on its
 * owner. Open fills the fields, places the node at the computed frame and builds the visuals last.
 * After that Update runs the clock of a video creative and reports its progress and end, the taps
 * report clicks and a single close, and OnDestroy has the owner forget the view.
 */
#include "sdk/ads/NativeRenderView.h"

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "sdk/ads/AdViewUtil.h"
#include "sdk/ads/NativeAd.h"

namespace sdk::ads {

NativeRenderView* NativeRenderView::Open(AdNetwork& net, NativeAd& owner, const std::string& placementId,
                                         uint64_t handle, const ServedAd& ad, const NativeConfig& config,
                                         const RenderOptions& options, NativeStyle style) {
  engine::Node* node = net.Layer("AdViews").AddChild("AdView_" + placementId);
  auto* view = node->AddComponent<NativeRenderView>();
  view->net_ = &net;
  view->owner_ = &owner;
  view->placementId_ = placementId;
  view->handle_ = handle;
  view->ad_ = ad;
  view->config_ = config;
  view->layout_ = ComputeNativeLayout(config, options, engine::Engine::Current()->screenSize(), style,
                                      IsVideo(ad.creative.kind), &ad.creative.words());
  const engine::Rect& f = view->layout_.frame;
  PlaceAtPixels(*node, f.x, f.y, f.w, f.h);
  view->BuildVisuals();
  return view;
}

void NativeRenderView::TapClose() {
  if (closeTapped_) return;
  closeTapped_ = true;
  owner_->OnCloseTapped(placementId_, ad_);
}

void NativeRenderView::TapAd() { owner_->OnClicked(placementId_, ad_); }

void NativeRenderView::Update() {
  if (!IsVideo(ad_.creative.kind)) return;
  double length = net_->settings().nativeVideoLength;
  videoElapsed_ += engine::Time::deltaTime();
  RefreshControls();
  if (videoEnded_) return;  // it loops silently
  // A loop, so that one long frame still reports each quarter it passed: with a length of 20 the
  // calls fall due at 5, 10 and 15 seconds, and the end at 20.
  while (quarters_ < 3 && videoElapsed_ >= length * (quarters_ + 1) / 4) {
    ++quarters_;
    owner_->OnVideo(&NativeListener::onAdVideoProgress, placementId_, ad_);
  }
  if (videoElapsed_ >= length) {
    videoEnded_ = true;
    owner_->OnVideo(&NativeListener::onAdVideoEnd, placementId_, ad_);
  }
}

void NativeRenderView::OnDestroy() {
  if (AdNetwork::Current() == net_ && net_) owner_->Forget(this);
}

}  // namespace sdk::ads
