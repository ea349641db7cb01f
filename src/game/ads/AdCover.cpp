#include "game/ads/AdCover.h"

#include "game/core/Services.h"
#include "game/core/UIManager.h"
#include "game/core/UiPanel.h"
#include "sdk/ads/AdNetwork.h"

namespace game {

void CoverAdsUnderTopPanel(bool) {
  UIManager* ui = Service<UIManager>();
  const UiPanel* top = ui ? ui->TopPanel() : nullptr;
  // Through the SDK itself: hiding a view is no show or close of the game's ad system.
  if (sdk::ads::AdNetwork* net = sdk::ads::AdNetwork::Current()) net->SetViewsHidden(top && top->CoversAds());
}

bool FullscreenAdShown() {
  sdk::ads::AdNetwork* net = sdk::ads::AdNetwork::Current();
  return net && net->fullscreen();
}

}  // namespace game
