// Visuals of the network's views. Nodes carry predictable names so a tap by name reaches
// them through real input: "AdView_<id>", "AdClose_<id>", "AdCta_<id>", "AdMute_<id>".
#include "engine/Engine.h"
#include "engine/Node.h"
#include "sdk/ads/AdViewUtil.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullscreenAdView.h"
#include "sdk/ads/NativeRenderView.h"

namespace sdk::ads {

void FullscreenAdView::BuildVisuals() {
  if (stage_) stage_->Destroy();
  stage_ = node()->AddChild("AdStage");
  stage_->rect().Stretch();
  closeBtn_ = node()->FindDeep("AdClose_" + placementId_);
  if (!closeBtn_) closeBtn_ = node()->AddChild("AdClose_" + placementId_);
}

void FullscreenAdView::RefreshVisuals() {}

void FullscreenAdView::ShowEndCard() {
  if (endCard_) endCard_->Destroy();
  endCard_ = node()->AddChild("AdEndCard");
  endCard_->rect().Stretch();
}

void FullscreenAdView::OpenConfirm() {
  paused_ = true;
  confirm_ = node()->AddChild("AdConfirm_" + placementId_);
  confirm_->rect().Stretch();
}

void BannerView::BuildVisuals() {
  for (auto& c : node()->children()) (void)c;
  while (node()->childCount()) node()->child(0)->Destroy();
  node()->AddChild("AdClose_" + placementId_);
}

void NativeRenderView::BuildVisuals() { node()->AddChild("AdClose_" + placementId_); }

void AdNetwork::ShowToast(const std::string& title, const std::string& line) {
  toastText_ = title + "\n" + line;
  if (toast_) toast_->Destroy();
  toast_ = Layer("AdToasts").AddChild("AdToast");
  Cancel(toastToken_);
  toastToken_ = Schedule(settings_.toastSeconds, [this] {
    if (toast_) toast_->Destroy();
    toast_ = nullptr;
    toastToken_ = 0;
  });
}

void AdNetwork::ShowConsentDialog() {
  const std::string& answer = settings_.consentAnswer;
  if (answer == "personalized" || answer == "nonpersonalized") {
    ConsentLevel level = answer == "personalized" ? ConsentLevel::Personalized : ConsentLevel::Nonpersonalized;
    Post([this, level] { SetConsentLevel(level); });
    return;
  }
  if (consentDialog_) return;
  consentDialog_ = Layer("AdToasts").AddChild("AdConsentDialog");
  consentDialog_->rect().Stretch();
}

void AdNetwork::CloseConsentDialog(ConsentLevel level) {
  if (consentDialog_) consentDialog_->Destroy();
  consentDialog_ = nullptr;
  SetConsentLevel(level);
}

ConsentLevel AdNetwork::LoadConsentLevel() const { return consent_; }
void AdNetwork::SaveConsentLevel(ConsentLevel) {}

}  // namespace sdk::ads
