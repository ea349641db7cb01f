#pragma once
#include <string>
#include <vector>

#include "game/ads/AdsData.h"
#include "game/ads/AdsEnums.h"

namespace game {

class 广告位类型;

// What the play modes share: the seconds a named timer shows, the screen height, and
// the payout of the ads a mode has shown.
namespace modes {

// A timer's time left (a stopwatch's running time) truncated toward zero; 0 without one.
int Seconds(std::string_view timer);
// The screen's height in pixels, as the ads are laid out against it.
int ScreenHeight();
// Turns each record into its drops (AdsManager::Reward), sums them into one total and pays it
// through one reward screen; the records are emptied. Nothing is paid when the total is empty.
void PayOut(std::vector<AdsShowInfo>& records);
// Shows and closes one banner or native as a mode does, through the ad manager.
void ShowAd(AdsType kind, const std::string& id, const SiziData& rect);
void CloseAd(AdsType kind, const std::string& id, int w, int h);
// The banner or native slot's height at the ad width (0 for a slot of another format).
int SlotHeight(const 广告位类型& slot);

}  // namespace modes
}  // namespace game
