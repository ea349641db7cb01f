#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/ads/AdsData.h"
#include "game/ads/AdsEnums.h"
#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"
#include "game/screens/adbrowse/AdBrowse.h"

namespace game {

class 广告类型;
class 广告位类型;

// The placements of one ad kind, slot row after slot row of the kind ("RefuseButton" moves on).
// Opened with the kind's row (const 广告类型*); leaving pays, through one reward screen, for
// everything shown since it was opened.
class AdsSelectPanel : public UiPanelOf<const 广告类型*> {
 public:
  ButtonEx* backBtn = nullptr;
  engine::Text* titleTxt = nullptr;
  ButtonEx* refuseBtn = nullptr;
  const 广告类型* type = nullptr;
  std::vector<int32_t> 广告类型ids;
  const 广告位类型* tempType = nullptr;
  std::vector<std::string> ids;
  int32_t w = 0;
  int32_t h = 0;
  int32_t index = 0;
  std::vector<std::string> showlist;
  std::vector<AdsShowInfo> hasShow;
  // The group number beside the caption and the note shown when nothing fits.
  engine::Text* pageTxt = nullptr;
  engine::Node* emptyTip = nullptr;

  std::vector<ControlRow> Controls() override;
  void InitPanel() override;
  void OpenPanel() override;
  void ClosePanel() override;

  virtual void Show();
  void Refuse();
  virtual void Delete();
  // This screen's own identifier (the back button closes it).
  virtual EnumUIType OwnType() const = 0;
  // Whether this screen places ads of `kind` (a banner screen does not play videos).
  virtual bool Places(AdsType kind) const = 0;

 protected:
  void UpdateData(const 广告类型* const& row) override;
  // Shows the page's placements as the kind, stacked from Sizi.top down; `firstAlways`: the
  // first one is shown whatever its height.
  void Stack(bool firstAlways);
  // Whether a page is up (between Show and Delete).
  bool pageUp_ = false;
  BandButton refuseBand_;
  PlayerCloses closes_;
};

// Banner kinds (609 ... 616).
class BannerSelectPanel : public AdsSelectPanel {
 public:
  void Show() override;
  EnumUIType OwnType() const override { return EnumUIType::BannerSelectPanel; }
  bool Places(AdsType kind) const override { return IsBannerKind(kind); }
};

// Native kinds (617 ... 621): the first placement of a row is always shown.
class NativeSelectPanel : public AdsSelectPanel {
 public:
  void Show() override;
  // Shown placements are closed and counted once; the row's others are cleaned and loaded
  // again without counting.
  void Delete() override;
  EnumUIType OwnType() const override { return EnumUIType::NativeSelectPanel; }
  bool Places(AdsType kind) const override { return IsNativeKind(kind); }
};

}  // namespace game
