#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/ads/AdsData.h"
#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"
#include "game/screens/adbrowse/AdBrowse.h"

namespace game {

class 广告位类型;

// The banner list: every placement of one banner size stacked down the screen, paged through
// the eight sizes. Leaving it pays, through one reward screen, for every page shown since it was
// opened, each by the seconds its page stayed.
class BannerListPanel : public UiPanel {
 public:
  ButtonEx* backBtn = nullptr;
  ButtonEx* aboveBtn = nullptr;
  ButtonEx* nextBtn = nullptr;
  engine::Text* typetxt = nullptr;
  const 广告位类型* tempType = nullptr;
  std::vector<std::string> tempList;
  int32_t w = 0;
  int32_t h = 0;
  int32_t index = 1;
  // The list's own layout, in screen pixels, whatever the screen's width.
  int32_t distance = 20;
  int32_t top = 150;
  int32_t left = 50;
  int32_t right = 50;
  int32_t bottom = 250;
  std::vector<std::string> ShowList;
  std::vector<AdsShowInfo> hasShow;
  // The page number under the caption and the note shown when nothing fits on a page.
  engine::Text* pageTxt = nullptr;
  engine::Node* emptyTip = nullptr;

  std::vector<ControlRow> Controls() override;
  void InitPanel() override;
  void OpenPanel() override;
  void ClosePanel() override;

  void Show();
  void Next();
  void Above();
  void Delete();
  // Where the banner of placement i of the page goes (after Show).
  SiziData RectOf(int32_t i) const;
  // Keeps the page's note in step with its banners: none fit, none filled, or all closed.
  void Update() override;

  static constexpr const char* kNoFillText = "暂无广告，稍后再来";
  static constexpr const char* kEmptiedText = "这一种的广告都关掉了\n翻到别的种类看看吧";

 private:
  enum class Note { None, NoSlots, NoFill, Emptied };
  void ShowNote(Note note);
  std::string timer_;
  PlayerCloses closes_;
  size_t pageSize_ = 0;  // banners the page put up
  Note note_ = Note::None;
  std::string noSlotsText_;  // the asset's own note, for a page where no banner fits
};

// The native list: every placement of one native layout stacked down the screen, paged through
// the eight layouts; its natives are taken down without counting closed ads. Leaving it pays
// for every page shown since it was opened.
class NativeListPanel : public UiPanel {
 public:
  ButtonEx* backBtn = nullptr;
  ButtonEx* aboveBtn = nullptr;
  ButtonEx* nextBtn = nullptr;
  engine::Text* typetxt = nullptr;
  const 广告位类型* tempType = nullptr;
  std::vector<std::string> nativeList;
  int32_t w = 0;
  int32_t h = 0;
  int32_t index = 1;
  std::vector<AdsShowInfo> hasShow;
  std::vector<std::string> ShowList;
  engine::Text* pageTxt = nullptr;
  engine::Node* emptyTip = nullptr;

  std::vector<ControlRow> Controls() override;
  void InitPanel() override;
  void OpenPanel() override;
  void ClosePanel() override;

  void Show();
  void Next();
  void Above();
  void Delete();

 private:
  std::string timer_;
  PlayerCloses closes_;
};

// "第 3/8 种": the page caption's second line.
std::string PageText(int32_t index);

}  // namespace game
