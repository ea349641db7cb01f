#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/ads/AdsEnums.h"
#include "game/core/EventType.h"
#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"

namespace game {

class 广告位类型;

// A screen that shows one full-screen ad per tap of "ShowButton", a random placement of its slot
// as the kind it was opened with (AdsType), and pays each ad the format manager reports done.
class FullscreenAdPanel : public UiPanelOf<AdsType> {
 public:
  ButtonEx* backBtn = nullptr;
  ButtonEx* showBtn = nullptr;
  const 广告位类型* typeData = nullptr;
  std::vector<std::string> Ids;
  AdsType type = AdsType::激励视频;
  // The kind's name in the title bar, its icon and description on the card.
  engine::Text* titleTxt = nullptr;
  engine::Text* nameTxt = nullptr;
  engine::Text* contentTxt = nullptr;
  engine::Image* icon = nullptr;

  std::vector<ControlRow> Controls() override;
  void InitPanel() override;
  void OpenPanel() override;
  void ClosePanel() override;

  // Shows one random placement of the slot as `type`.
  void ShowOne();

 protected:
  void UpdateData(const AdsType& kind) override;
  // The slot (base format, sub-kind), the event that pays, and this screen's identifier.
  virtual BaseAdsType Base() const = 0;
  virtual int32_t SubKind() const = 0;
  virtual EventType PayingEvent() const = 0;
  virtual EnumUIType OwnType() const = 0;
  virtual void Reward(const std::string& id);
  // Pays placement `id` watched once, through the reward screen.
  static void Pay(const std::string& id);
};

// The rewarded video screen (激励视频 slot); pays 0.5 s after the reward event, once for rewards
// that come closer together.
class VideoPanel : public FullscreenAdPanel {
 public:
  void PlayVideo() { ShowOne(); }

 protected:
  BaseAdsType Base() const override { return BaseAdsType::激励视频; }
  int32_t SubKind() const override { return 1; }
  EventType PayingEvent() const override { return EventType::VideoClose; }
  EnumUIType OwnType() const override { return EnumUIType::VideoPanel; }
  void Reward(const std::string& id) override;
};

// The full-screen interstitial screen (插屏 全屏 slot); pays at each close.
class InterstitialFullPanel : public FullscreenAdPanel {
 protected:
  BaseAdsType Base() const override { return BaseAdsType::插屏; }
  int32_t SubKind() const override { return 1; }
  EventType PayingEvent() const override { return EventType::InterstitialClose; }
  EnumUIType OwnType() const override { return EnumUIType::InterstitialFullPanel; }
};

// The pop-up interstitial screen (插屏 弹框 slot); pays at each close.
class InterstitialMiniPanel : public FullscreenAdPanel {
 protected:
  BaseAdsType Base() const override { return BaseAdsType::插屏; }
  int32_t SubKind() const override { return 2; }
  EventType PayingEvent() const override { return EventType::InterstitialClose; }
  EnumUIType OwnType() const override { return EnumUIType::InterstitialMiniPanel; }
};

}  // namespace game
