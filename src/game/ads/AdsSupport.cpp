/*
 * Looks up scene services and player data for the ad managers, and answers with nothing, null or
 * an empty id when they are absent.
 */
#include "game/ads/AdsSupport.h"

#include "BuildInfo.h"
#include "game/core/Services.h"
#include "game/core/ToastManager.h"
#include "game/data/GameDataManager.h"
#include "game/player/LocalData.h"

namespace game::ads {

void Toast(const std::string& text) {
  if (ToastManager* toastManager = Service<ToastManager>()) toastManager->Show(text);
}

Excel_广告位类型_DataManager* SlotTable() {
  GameDataManager* g = Service<GameDataManager>();
  return g ? g->广告位类型Data.get() : nullptr;
}

// For id "42" the second value is "42_" and the build version; without player data it starts at
// the underscore.
sdk::ads::LocalExtra PlayerExtra() {
  const std::string id = LocalData::playerData ? LocalData::playerData->id : std::string();
  return {{"UserId", id}, {"UserExtraData", id + "_" + engine::build::kVersion}};
}

}  // namespace game::ads
