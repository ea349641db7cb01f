#include "sdk/ads/BannerView.h"

#include <random>

#include "engine/Clock.h"
#include "engine/Node.h"
#include "sdk/ads/AdViewUtil.h"
#include "sdk/ads/BannerAd.h"

namespace sdk::ads {

BannerView* BannerView::Open(AdNetwork& net, BannerAd& owner, const std::string& placementId,
                             const ServedAd& ad, const AdRect& rect) {
  engine::Node* node = net.Layer("AdViews").AddChild("AdView_" + placementId);
  auto* view = node->AddComponent<BannerView>();
  view->net_ = &net;
  view->owner_ = &owner;
  view->placementId_ = placementId;
  view->ad_ = ad;
  view->Place(rect);
  view->BuildVisuals();
  view->DrawDue();
  return view;
}

void BannerView::Place(const AdRect& rect) {
  rect_ = rect;
  if (rect_.width <= 0) rect_.width = ad_.size.width;
  if (rect_.height <= 0) rect_.height = ad_.size.height;
  PlaceAtPixels(*node(), rect_.x, rect_.y, rect_.width, rect_.height);
  node()->SetAsLastSibling();
}

void BannerView::SetAd(const ServedAd& ad) {
  ad_ = ad;
  closeTapped_ = false;
  BuildVisuals();
}

void BannerView::TapClose() {
  // One report per banner shown: further taps wait for the caller to clean it.
  if (closeTapped_) return;
  closeTapped_ = true;
  owner_->OnCloseTapped(placementId_);
}

void BannerView::TapAd() { owner_->OnClicked(placementId_); }

void BannerView::DrawDue() {
  // Counted from this banner's own show, a little longer each time by chance, so banners shown
  // together drift apart instead of all rebuilding in one frame.
  const AdSettings& s = net_->settings();
  double jitter = s.bannerRefreshJitter > 0
                      ? std::uniform_real_distribution<double>(0, s.bannerRefreshJitter)(net_->rng())
                      : 0;
  due_ = s.bannerRefresh + jitter;
}

void BannerView::QueueAd(const ServedAd& ad, std::function<void()> shown) {
  queued_ = ad;
  queuedShown_ = std::move(shown);
}

void BannerView::Update() {
  if (queued_ && owner_->TakeRefreshFrame()) {
    SetAd(*queued_);
    queued_.reset();
    if (auto shown = std::move(queuedShown_)) shown();
  }
  if (net_->settings().bannerRefresh <= 0) return;
  if (due_ <= 0) DrawDue();
  sinceRefresh_ += engine::Time::deltaTime();
  if (sinceRefresh_ + 1e-9 >= due_) {
    sinceRefresh_ = 0;
    DrawDue();
    owner_->OnRefreshDue(placementId_);
  }
}

}  // namespace sdk::ads
