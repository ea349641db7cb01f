#pragma once
// Small helpers the ad managers share.
#include <string>

#include "sdk/ads/AdTypes.h"

namespace game {

class Excel_广告位类型_DataManager;

namespace ads {

// A toast through the game's toast manager (nothing when it is not in the scene).
void Toast(const std::string& text);
// The ad-slot table's manager, or null before the tables are in the scene.
Excel_广告位类型_DataManager* SlotTable();
// "UserId" and "UserExtraData" of the player, handed with every automatically loaded placement.
sdk::ads::LocalExtra PlayerExtra();

}  // namespace ads
}  // namespace game
