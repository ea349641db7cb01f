/*
 * Holds the shared parts of the ad browsing screens. The first part registers the panels and maps
 * an ad kind's id to the screen that shows it and the form of data that screen is opened with. The
 * rest are helpers for running screens: paying for shown ads, named stopwatches, page wrapping,
 * listening for ads that get closed and moving a button out of a covered band. A closing ad
 * reaches a screen through PlayerCloses; TakeOffPage can then turn its id into a showing record,
 * and PayShown pays such records.
 */
#include "game/screens/adbrowse/AdBrowse.h"

#include <any>
#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "game/ads/AdsManager.h"
#include "game/ads/NativeManager.h"
#include "game/core/EventCenter.h"
#include "game/core/PanelRegistry.h"
#include "game/core/Services.h"
#include "game/core/TimerManager.h"
#include "game/core/UIManager.h"
#include "game/core/Utils.h"
#include "game/data/GameDataManager.h"
#include "game/data/ItemMap.h"
#include "game/data/Rows.h"
#include "game/player/LocalData.h"
#include "game/screens/adbrowse/AdListPanels.h"
#include "game/screens/adbrowse/AdsPanel.h"
#include "game/screens/adbrowse/AdsSelectPanel.h"
#include "game/screens/adbrowse/FullscreenAdPanels.h"

namespace game {

namespace {

// `open VideoPanel 606`: the ad kind of that id, when it is of the screen's format.
PanelRegistry::OpenDataReader KindOfId(bool (*ofFormat)(AdsType)) {
  // The format test is captured by value, since the reader is kept and called after KindOfId has
  // returned.
  return [ofFormat](const std::string& id) -> std::any {
    int kind = 0;
    // The cast accepts a number that is no ad kind, so an empty name is what rejects it; only then
    // is the format asked.
    if (!Utils::TryParseInt(id, kind) || ToString(AdsType(kind)).empty() || !ofFormat(AdsType(kind)))
      return {};
    return AdsType(kind);
  };
}

// `open NativeSelectPanel 617`: the ad-type row of that kind.
std::any KindRowOfId(const std::string& id) {
  int kind = 0;
  GameDataManager* g = Service<GameDataManager>();
  if (!Utils::TryParseInt(id, kind) || !g || !g->广告类型Data) return {};
  const 广告类型* row = g->广告类型Data->GetData(kind).first;
  if (!row) return {};
  // The value holds a pointer to the const row, the same type OpenAdScreen passes, because
  // std::any gives its content back only under the exact type.
  return row;
}

}  // namespace

void RegisterAdBrowseScreens() {
  PanelRegistry::RegisterSample<AdsTipSample>("AdsTipSample");
  PanelRegistry::Register<AdsPanel>(EnumUIType::AdsPanel);
  PanelRegistry::Register<BannerListPanel>(EnumUIType::BannerListPanel);
  PanelRegistry::Register<NativeListPanel>(EnumUIType::NativeListPanel);
  PanelRegistry::Register<BannerSelectPanel>(EnumUIType::BannerSelectPanel, KindRowOfId);
  PanelRegistry::Register<NativeSelectPanel>(EnumUIType::NativeSelectPanel, KindRowOfId);
  PanelRegistry::Register<VideoPanel>(EnumUIType::VideoPanel, KindOfId(IsVideoKind));
  // Both interstitial screens take any interstitial kind here; the choice between full and mini by
  // id is made in AdScreenFor.
  PanelRegistry::Register<InterstitialFullPanel>(EnumUIType::InterstitialFullPanel,
                                                 KindOfId(IsInterstitialKind));
  PanelRegistry::Register<InterstitialMiniPanel>(EnumUIType::InterstitialMiniPanel,
                                                 KindOfId(IsInterstitialKind));
}

// --- the catalogue's dispatch

AdScreenTarget AdScreenFor(int32_t id) {
  using D = AdScreenTarget::Data;
  switch (id) {
    case 601:
    case 606:
      return {EnumUIType::VideoPanel, D::kind};
    case 602:
    case 607:
      return {EnumUIType::InterstitialFullPanel, D::kind};
    case 603:
    case 608:
      return {EnumUIType::InterstitialMiniPanel, D::kind};
    case 604:
      return {EnumUIType::BannerListPanel, D::none};
    case 605:
      return {EnumUIType::NativeListPanel, D::none};
    default:
      break;
  }
  // The selection screens cover ranges of kinds and get the whole table row: 612 opens the banner
  // selection and 617 the native one.
  if (id >= 609 && id <= 616) return {EnumUIType::BannerSelectPanel, D::row};
  if (id >= 617 && id <= 621) return {EnumUIType::NativeSelectPanel, D::row};
  return {};
}

// Opens the screen for a table row and does nothing for an id without one. The data's type must
// match what the panel expects, so each case passes its own: the kind, the row's address or
// nothing.
void OpenAdScreen(const 广告类型& row) {
  AdScreenTarget target = AdScreenFor(row.id());
  if (target.ui == EnumUIType::none || !Service<UIManager>()) return;
  switch (target.data) {
    case AdScreenTarget::Data::kind:
      Service<UIManager>()->OpenUI(target.ui, AdsType(row.id()));
      break;
    case AdScreenTarget::Data::row:
      // The address is passed, not a copy, so the row has to outlive the screen's use of it.
      Service<UIManager>()->OpenUI(target.ui, &row);
      break;
    case AdScreenTarget::Data::none:
      Service<UIManager>()->OpenUI(target.ui);
      break;
  }
}

// --- paying and timing

void PayShown(std::vector<AdsShowInfo>& hasShow) {
  // Rewards are summed by item over the showings, so the player gets one reward instead of one per
  // ad: 3 and 4 of the same item become 7.
  ItemMap total;
  if (Service<AdsManager>())
    for (const AdsShowInfo& info : hasShow)
      for (const auto& [item, count] : Service<AdsManager>()->Reward(info.id, info.time))
        total[item] += count;
  // Emptied before the payment, so a call made again, even from within GetReward, does not pay
  // these showings twice.
  hasShow.clear();
  if (LocalData::playerData) LocalData::playerData->GetReward(total);
}

int32_t StopwatchSeconds(std::string_view name) {
  TimerManager* timers = Service<TimerManager>();
  // A stopwatch that is not running, or a missing timer service, reads as 0 seconds.
  return timers && timers->IsRunning(name) ? TruncPixels(timers->GetTimerLeft(name)) : 0;
}

void StartStopwatch(std::string_view name) {
  if (TimerManager* timerManager = Service<TimerManager>()) timerManager->AddTimer(name);
}

void StopStopwatch(std::string_view name) {
  if (TimerManager* timerManager = Service<TimerManager>()) timerManager->Destroy(name);
}

int32_t ScreenWidth() {
  engine::Engine* e = TheEngine();
  // Without an engine the fallback is 1080 wide, and 1920 high below, so layout code still gets a
  // usable size.
  return e ? e->screenSize().x : 1080;
}

int32_t ScreenHeight() {
  engine::Engine* e = TheEngine();
  return e ? e->screenSize().y : 1920;
}

// Keeps a page index within 1 to 8 by jumping to the other end, not by remainder: 9 and 12 both
// give 1, and 0 gives 8.
int32_t WrapPage(int32_t index) {
  if (index > 8) return 1;
  if (index <= 0) return 8;
  return index;
}

// --- a button that leaves the bottom band when an ad covers it

PlayerCloses::~PlayerCloses() { Forget(); }

void PlayerCloses::Listen(std::function<void(const std::string&)> closed) {
  // Drops an earlier registration first, so listening twice does not report one close twice.
  Forget();
  closed_ = std::move(closed);
  listening_ = true;
  EventCenter::AddListener(EventType::AdsClose, CallBack(this, &PlayerCloses::OnAdsClose));
  // Closes arrive by two ways, the general event and the native ads' own close button, and both
  // end in OnAdsClose.
  if (Service<AdsManager>() && Service<AdsManager>()->nativeM)
    Service<AdsManager>()->nativeM->ListenClosedByButton(this,
                                                         [this](const std::string& id) { OnAdsClose(id); });
}

// Undoes both registrations and may be called repeatedly. The destructor relies on it, as the
// registered callbacks point to this object and must not outlive it.
void PlayerCloses::Forget() {
  if (!listening_) return;
  listening_ = false;
  EventCenter::RemoveListener(EventType::AdsClose, CallBack(this, &PlayerCloses::OnAdsClose));
  if (Service<AdsManager>() && Service<AdsManager>()->nativeM)
    Service<AdsManager>()->nativeM->ForgetClosedByButton(this);
}

void PlayerCloses::OnAdsClose(std::string id) {
  // The flag drops a close that is still delivered after Forget, since closed_ itself is kept.
  if (listening_ && closed_) closed_(id);
}

// Moves an ad from the page's shown list to the records to be paid. An id listed twice gives two
// records with the same seconds; an id not listed changes nothing.
void TakeOffPage(std::vector<std::string>& shown, std::vector<AdsShowInfo>& records, const std::string& id,
                 int32_t seconds) {
  for (auto it = shown.begin(); it != shown.end();)
    if (*it == id) {
      records.push_back({id, seconds});
      it = shown.erase(it);
    } else {
      ++it;
    }
}

void BandButton::Attach(engine::Node* button) {
  node_ = button;
  // The button's present rect becomes its place to return to, so attach it while it still stands
  // at the bottom.
  if (node_) bottom_ = node_->rect();
  top_ = false;
}

void BandButton::Place(bool bottomCovered) {
  // Acts only when the state changes, so it can be called repeatedly without rewriting the rect.
  if (!node_ || bottomCovered == top_) return;
  top_ = bottomCovered;
  if (!top_) {
    node_->rect() = bottom_;
    return;
  }
  // The title bar's right end, centred in its 150 units whatever the parent's own top.
  const float parentTop = node_->parent() ? node_->parent()->LocalRect().y : 0;
  // Subtracting the parent's top keeps the centre at 75: under a parent that starts at 40 the
  // offset is 35. With a height of 104 the button spans 23 to 127 of the bar.
  node_->rect().Place({1, 0}, {1, 0.5f}, {-24, 75 - parentTop}, {260, 104});
}

}  // namespace game
