#pragma once

namespace game {

// A dialog over a screen with ads would sit under them, its buttons covered: while the top panel
// covers the ads of what lies below (UiPanel::CoversAds) the banners and natives on screen are
// hidden, and shown again once it does not. A listener of the panel manager's UiChange, which
// comes after every change of the top panel; the ad manager adds it while it lives.
void CoverAdsUnderTopPanel(bool mainOnTop);

// A full-screen ad on top keeps the back key for itself (BackKey::fullscreenAdShown).
bool FullscreenAdShown();

}  // namespace game
