#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsData.h"
#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"

namespace game {

class FirstHint;
class 广告位类型;

// The home screen: the player's occupation, level and experience, a button for every other
// screen, and the main video slot, a native ad playing in the middle of the hub as a numbered
// channel that pays for the time it stood on screen. It stays open beneath every other screen
// and runs the video only while it is the top one.
class MainPanel : public UiPanel {
 public:
  engine::Text* WorkTip = nullptr;
  engine::Text* LevelTip = nullptr;
  engine::Text* ExpTip = nullptr;
  ButtonEx* 头像Button = nullptr;
  engine::Image* 头像Icon = nullptr;
  ButtonEx* 职业Button = nullptr;
  ButtonEx* 成就Button = nullptr;
  ButtonEx* 排行Button = nullptr;
  ButtonEx* 图鉴Button = nullptr;
  ButtonEx* 任务Button = nullptr;
  ButtonEx* 背包Button = nullptr;
  ButtonEx* 沉浸模式Button = nullptr;
  ButtonEx* 游戏模式Button = nullptr;
  ButtonEx* 广告Button = nullptr;
  ButtonEx* RefuseBtn = nullptr;
  ButtonEx* videoBtn = nullptr;
  ButtonEx* helpBtn = nullptr;
  engine::Image* videoBg = nullptr;
  SiziData sizi;
  int32_t index = 0;
  const 广告位类型* adstype = nullptr;
  std::vector<std::string> adsIdList;
  engine::Text* chanelTxt = nullptr;
  std::string id;

  // --- beyond the navigation of the hub's first design: the ad catalogue, the mode menu,
  // the settings, and a bar under the experience line
  ButtonEx* 广告目录Button = nullptr;
  ButtonEx* 挑战模式Button = nullptr;
  ButtonEx* 设置Button = nullptr;
  engine::Image* expFill = nullptr;
  // The currency bar: gold and diamonds, counting up when they grow.
  engine::Text* coinText = nullptr;
  engine::Text* diamondText = nullptr;
  FirstHint* firstHint = nullptr;

  // The hub's looping music track (a path below the resources), played while the hub is open.
  static constexpr int32_t kGold = 10020, kDiamond = 10030;  // the items the currency bar shows

  static constexpr const char* kMusic = "Audio/Music/主界面";

  std::vector<ControlRow> Controls() override;
  void InitPanel() override;
  void OpenPanel() override;
  void ClosePanel() override;
  // Escape on the hub asks whether to quit.
  bool OnBack() override;
  void OnDestroy() override;
  void Update() override;

  void UpdateExp();
  void UpdateCurrency();
  void UiCheck(bool isTop);
  void OneKeyGetIntoQQ();

  // Whether a native stands in the main video slot now (shown and not yet closed and paid).
  bool slotShowing() const { return showing_; }
  // Shows closed and paid since the panel was built, and the last of them (its id and seconds).
  int32_t paidShows = 0;
  AdsShowInfo lastPaid;
  // The main video's rectangle on this screen for a slot of width-to-height ratio `ratio`, from
  // the ad layout values (Sizi) of the screen's width.
  static SiziData VideoRect(float ratio);

 private:
  void Refresh();
  void BindFeedback();
  void ShowCurrency();
  void WelfareVideo();
  void StartCycle();
  // Closes the native in the slot and pays the whole seconds it stood there.
  void CloseAndPay();
  void SlotClosedByButton(const std::string& placement);
  bool OnTop() const;

  bool showing_ = false;
  bool currencyOwed_ = false;
  // Timer handlers outlive nothing: they check this before touching the panel.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
