#include "game/screens/adbrowse/AdBrowse.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "game/ads/AdsManager.h"
#include "game/core/PanelRegistry.h"
#include "game/core/TimerManager.h"
#include "game/core/UIManager.h"
#include "game/data/ItemMap.h"
#include "game/data/Rows.h"
#include "game/player/LocalData.h"
#include "game/screens/adbrowse/AdListPanels.h"
#include "game/screens/adbrowse/AdsPanel.h"
#include "game/screens/adbrowse/AdsSelectPanel.h"
#include "game/screens/adbrowse/FullscreenAdPanels.h"

namespace game {

void RegisterAdBrowseScreens() {
  engine::ComponentRegistry::Register<AdsTipSample>("AdsTipSample");
  PanelRegistry::Register<AdsPanel>(EnumUIType::AdsPanel, "AdsPanel");
  PanelRegistry::Register<BannerListPanel>(EnumUIType::BannerListPanel, "BannerListPanel");
  PanelRegistry::Register<NativeListPanel>(EnumUIType::NativeListPanel, "NativeListPanel");
  PanelRegistry::Register<BannerSelectPanel>(EnumUIType::BannerSelectPanel, "BannerSelectPanel");
  PanelRegistry::Register<NativeSelectPanel>(EnumUIType::NativeSelectPanel, "NativeSelectPanel");
  PanelRegistry::Register<VideoPanel>(EnumUIType::VideoPanel, "VideoPanel");
  PanelRegistry::Register<InterstitialFullPanel>(EnumUIType::InterstitialFullPanel, "InterstitialFullPanel");
  PanelRegistry::Register<InterstitialMiniPanel>(EnumUIType::InterstitialMiniPanel, "InterstitialMiniPanel");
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
  if (id >= 609 && id <= 616) return {EnumUIType::BannerSelectPanel, D::row};
  if (id >= 617 && id <= 621) return {EnumUIType::NativeSelectPanel, D::row};
  return {};
}

void OpenAdScreen(const 广告类型& row) {
  AdScreenTarget target = AdScreenFor(row.id());
  if (target.ui == EnumUIType::none || !UIManager::Instance) return;
  switch (target.data) {
    case AdScreenTarget::Data::kind:
      UIManager::Instance->OpenUI(target.ui, AdsType(row.id()));
      break;
    case AdScreenTarget::Data::row:
      UIManager::Instance->OpenUI(target.ui, &row);
      break;
    case AdScreenTarget::Data::none:
      UIManager::Instance->OpenUI(target.ui);
      break;
  }
}

// --- paying and timing

void PayShown(std::vector<AdsShowInfo>& hasShow) {
  ItemMap total;
  if (AdsManager::ins)
    for (const AdsShowInfo& info : hasShow)
      for (const auto& [item, count] : AdsManager::ins->Reward(info.id, info.time)) total[item] += count;
  hasShow.clear();
  if (LocalData::playerData) LocalData::playerData->GetReward(total);
}

int32_t StopwatchSeconds(std::string_view name) {
  TimerManager* timers = TimerManager::Instance;
  return timers && timers->IsRunning(name) ? TruncPixels(timers->GetTimerLeft(name)) : 0;
}

void StartStopwatch(std::string_view name) {
  if (TimerManager::Instance) TimerManager::Instance->AddTimer(name);
}

void StopStopwatch(std::string_view name) {
  if (TimerManager::Instance) TimerManager::Instance->Destroy(name);
}

int32_t ScreenWidth() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->screenSize().x : 1080;
}

int32_t ScreenHeight() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->screenSize().y : 1920;
}

int32_t WrapPage(int32_t index) {
  if (index > 8) return 1;
  if (index <= 0) return 8;
  return index;
}

int32_t TruncPixels(float v) {
  if (!std::isfinite(v) || v >= 2147483648.f || v < -2147483648.f) return 0;
  return int32_t(v);
}

// --- a button that leaves the bottom band when an ad covers it

void BandButton::Attach(engine::Node* button) {
  node_ = button;
  if (node_) bottom_ = node_->rect();
  top_ = false;
}

void BandButton::Place(bool bottomCovered) {
  if (!node_ || bottomCovered == top_) return;
  top_ = bottomCovered;
  if (!top_) {
    node_->rect() = bottom_;
    return;
  }
  // The title bar's right end: the same height as the back button, inside the 150 units.
  engine::RectTransform& r = node_->rect();
  r.Place({1, 0}, {1, 0.5f}, {-24, 75}, {260, 104});
}

}  // namespace game
