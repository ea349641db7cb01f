/*
 * Small helpers the mode panels use to read timers, show and close ads, measure slots and pay for
 * ads shown. Those that need a service look it up on each call, so without one they return a
 * fallback or do nothing.
 */
#include "game/screens/modes/ModesSupport.h"

#include <cmath>

#include "engine/Engine.h"
#include "game/ads/AdsManager.h"
#include "game/ads/Sizi.h"
#include "game/core/Services.h"
#include "game/core/TimerManager.h"
#include "game/data/GameDataManager.h"
#include "game/player/LocalData.h"

namespace game::modes {

int Seconds(std::string_view timer) {
  TimerManager* t = Service<TimerManager>();
  float left = t ? t->GetTimerLeft(timer) : 0.f;
  // 7.9 gives 7. The finite check comes first because casting an infinity or NaN to int is
  // undefined.
  return std::isfinite(left) ? int(std::trunc(left)) : 0;
}

int ScreenHeight() {
  engine::Engine* e = TheEngine();
  return e ? e->screenSize().y : 1920;
}

void PayOut(std::vector<AdsShowInfo>& records) {
  ItemMap total;
  if (AdsManager* ads = Service<AdsManager>())
    for (const AdsShowInfo& r : records)
      for (const auto& [item, amount] : ads->Reward(r.id, r.time)) total[item] += amount;
  // Emptied even when no ad manager priced them, so a second call pays nothing twice.
  records.clear();
  if (!total.empty() && LocalData::playerData) LocalData::playerData->GetReward(total);
}

void ShowAd(AdsType kind, const std::string& id, const SiziData& rect) {
  if (AdsManager* ads = Service<AdsManager>()) ads->Show(kind, id, rect);
}

void CloseAd(AdsType kind, const std::string& id, int w, int h) {
  if (AdsManager* ads = Service<AdsManager>()) ads->Close(kind, id, w, h);
}

int SlotHeight(const 广告位类型& slot) {
  switch (BaseAdsType(slot.五大类型())) {
    case BaseAdsType::Banner:
      return Sizi::BannerHeight(slot);
    case BaseAdsType::原生:
      return Sizi::NativeHeight(slot);
    default:
      return 0;
  }
}

}  // namespace game::modes
