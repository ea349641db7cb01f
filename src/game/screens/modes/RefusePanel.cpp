/*
 * Fills the screen with random ads of one format, times them with one stopwatch, and swaps them
 * for a new set on refusal. ShowList holds the placements on screen; hasShowList gathers placement
 * and seconds for each ad taken down. An ad moves from the first to the second when the player
 * closes it, when the set is refused, or when the panel closes. Closing the panel then pays out
 * the gathered records.
 */
#include "game/screens/modes/RefusePanel.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/NativeManager.h"
#include "game/ads/Sizi.h"
#include "game/core/ButtonEx.h"
#include "game/core/EventCenter.h"
#include "game/core/Services.h"
#include "game/core/TimerManager.h"
#include "game/core/TimerNames.h"
#include "game/core/Utils.h"
#include "game/data/AdCatalogueManagers.h"
#include "game/data/GameDataManager.h"
#include "game/screens/modes/ModesSupport.h"

namespace game {
namespace {
constexpr int kAttempts = 100;      // ads tried for one screenful
constexpr int kIdDraws = 100;       // draws for a placement not on screen yet
constexpr int kNativeChoices = 10;  // placements tried for a ready native
}  // namespace

std::vector<ControlRow> RefusePanel::Controls() {
  return {
      Control("backButton", back_btn, Closes(EnumUIType::RefusePanel)),
      Control("RefuseButton", refuse_btn,
              [this] {
                // Must run before the new deal: ShowRefuseList clears ShowList and starts the
                // timer again, so the old ads would be neither closed nor recorded.
                DeleteRefuseShow();
                ShowRefuseList();
              }),
      Control("TimeText", timeTxt),
  };
}

void RefusePanel::InitPanel() {
  UiPanel::InitPanel();
  hasShowList.clear();
  ShowList.clear();
}

void RefusePanel::OpenPanel() {
  UiPanel::OpenPanel();
  // ClosePanel removes this listener, and the native one below, so each opening must be matched by
  // a close.
  EventCenter::AddListener(EventType::AdsClose, CallBack(this, &RefusePanel::ClosedByPlayer));
  if (Service<AdsManager>() && Service<AdsManager>()->nativeM) {
    // The lambda holds only a weak reference, so a call arriving after the panel object is gone
    // finds no lock and leaves `this` alone.
    std::weak_ptr<bool> alive = alive_;
    Service<AdsManager>()->nativeM->ListenClosedByButton(this, [this, alive](const std::string& placement) {
      if (alive.lock()) ClosedByPlayer(placement);
    });
  }
  ShowRefuseList();
}

void RefusePanel::ClosePanel() {
  UiPanel::ClosePanel();
  EventCenter::RemoveListener(EventType::AdsClose, CallBack(this, &RefusePanel::ClosedByPlayer));
  if (Service<AdsManager>() && Service<AdsManager>()->nativeM)
    Service<AdsManager>()->nativeM->ForgetClosedByButton(this);
  // Comes before the payout because it adds the ads still on screen to hasShowList, which PayOut
  // then pays and empties.
  DeleteRefuseShow();
  modes::PayOut(hasShowList);
}

void RefusePanel::OnDestroy() {
  *alive_ = false;
  if (Service<AdsManager>() && Service<AdsManager>()->nativeM)
    Service<AdsManager>()->nativeM->ForgetClosedByButton(this);
  UiPanel::OnDestroy();
}

void RefusePanel::ClosedByPlayer(std::string id) {
  // An ad of the screenful the player closed with its own ×: the ad layer has taken it down
  // (a banner's close is counted there), so its seconds so far are recorded now and the
  // refusal neither closes nor counts it again.
  const int seconds = modes::Seconds(TimerNames::Refuse);
  for (auto it = ShowList.begin(); it != ShowList.end();)
    if (*it == id) {
      hasShowList.push_back({id, seconds});
      // erase returns the next element, so the iterator advances only in the other branch.
      it = ShowList.erase(it);
    } else {
      ++it;
    }
}

void RefusePanel::Update() { timeTxt->text = Utils::秒数计时(float(modes::Seconds(TimerNames::Refuse))); }

std::string RefusePanel::Get合适的ID(const std::vector<std::string>& 正在展示的List,
                                     const std::vector<std::string>& 广告位所有的ID) {
  if (广告位所有的ID.empty()) return {};
  for (int draw = 0; draw < kIdDraws; ++draw) {
    const std::string& id = 广告位所有的ID[size_t(Utils::GetR(0, int(广告位所有的ID.size())))];
    if (std::find(正在展示的List.begin(), 正在展示的List.end(), id) == 正在展示的List.end()) return id;
  }
  return 广告位所有的ID.front();
}

// The upper bound is exclusive, so the draw gives 3 or 4.
void RefusePanel::ShowRefuseList() { ShowRefuseList(Utils::GetR(3, 5)); }

void RefusePanel::ShowRefuseList(int32_t format) {
  ShowList.clear();
  // Added without a duration, the timer runs as a stopwatch, and its reading is how long this
  // screenful has been up.
  if (TimerManager* t = Service<TimerManager>()) t->AddTimer(TimerNames::Refuse);
  GameDataManager* g = Service<GameDataManager>();
  if (!g || !g->广告类型Data || !g->广告位类型Data) return;
  const std::vector<const 广告类型*>* kinds = nullptr;
  try {
    // GetTypeList may throw for a format the table lacks; the panel then stays open with no ads.
    kinds = &g->广告类型Data->GetTypeList(format);
  } catch (const std::exception&) {
    engine::Log::Error("RefusePanel: 广告类型表没有类型 " + std::to_string(format) + " 的广告");
    return;
  }
  if (kinds->empty()) return;
  const bool natives = format == int32_t(BaseAdsType::原生);
  const int W = Sizi::AdWidth();
  const int H = modes::ScreenHeight();
  int t = Sizi::top;
  // Each attempt draws a kind, then one of its slots, then a placement. A failed attempt costs
  // only its turn, and the loop runs all its attempts even once the screen is full.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const 广告类型* kind = (*kinds)[size_t(Utils::GetR(0, int(kinds->size())))];
    std::vector<int> slots;
    try {
      slots = Utils::StrToItemList(kind->对应广告id());
    } catch (const std::exception& e) {
      engine::Log::Error("RefusePanel: 广告类型 " + std::to_string(kind->id()) +
                         " 的对应广告id 无法读取: " + e.what());
      continue;
    }
    if (slots.empty()) continue;
    auto [slot, placements] = g->广告位类型Data->GetData(slots[size_t(Utils::GetR(0, int(slots.size())))]);
    if (!slot || !placements || placements->empty()) continue;
    const int h = natives ? Sizi::NativeHeight(*slot) : Sizi::BannerHeight(*slot);
    const int y = t + (int(ShowList.size()) - 1) * Sizi::distance;
    // Skips rather than stops, since a later draw may be shorter and still fit. With H 1920, h 300
    // and BottomSizi 350, y 1300 leaves 320 and is refused, while y 1200 leaves 420 and fits.
    if (H - h - y <= BottomSizi) continue;
    std::string id = Get合适的ID(ShowList, *placements);
    if (natives) {
      AdsManager* ads = Service<AdsManager>();
      // Up to nine redraws after the first pick. If none is ready, the last one drawn is shown
      // anyway.
      for (int choice = 1; choice < kNativeChoices && !(ads && ads->NativeIsReady(id)); ++choice)
        id = Get合适的ID(ShowList, *placements);
    }
    modes::ShowAd(AdsType(kind->id()), id, SiziData{Sizi::left, y, W, h});
    ShowList.push_back(id);
    // t sums the heights alone; the gaps between ads come from ShowList's size when y is computed.
    t += h;
  }
}

void RefusePanel::DeleteRefuseShow() {
  GameDataManager* g = Service<GameDataManager>();
  // Read once, before the timer is destroyed below, so all ads still up are credited with the same
  // time.
  const int seconds = modes::Seconds(TimerNames::Refuse);
  const int W = Sizi::AdWidth();
  for (const std::string& id : ShowList) {
    // Recorded before the slot lookup, so an id whose slot type is not found still enters the
    // records.
    hasShowList.push_back({id, seconds});
    const 广告位类型* slot = g && g->广告位类型Data ? g->广告位类型Data->GetTypeData(id) : nullptr;
    if (!slot) {
      engine::Log::Error("RefusePanel: 广告位 " + id + " 不属于任何广告位类型, 无法关闭");
      continue;
    }
    switch (BaseAdsType(slot->五大类型())) {
      case BaseAdsType::激励视频:
        modes::CloseAd(AdsType::激励视频, id, 0, 0);
        break;
      case BaseAdsType::插屏:
        modes::CloseAd(AdsType::全屏插屏, id, 0, 0);
        break;
      case BaseAdsType::Banner:
        // ShowList keeps only ids, so the size is worked out again from the slot, by the same
        // functions that sized the ad when it was shown.
        modes::CloseAd(AdsType::Banner, id, W, Sizi::BannerHeight(*slot));
        break;
      case BaseAdsType::原生:
        modes::CloseAd(AdsType::原生, id, W, Sizi::NativeHeight(*slot));
        break;
      default:
        break;
    }
  }
  ShowList.clear();
  if (TimerManager* t = Service<TimerManager>()) t->Destroy(TimerNames::Refuse);
}

}  // namespace game
