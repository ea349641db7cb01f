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

// What the banner list and the native list share: a page of one ad size (or layout) at a
// time, paged through the eight with the two arrow buttons, the page's caption and its note,
// and the records of every page shown since the list was opened, paid for when it closes.
class AdListPanel : public UiPanel {
 public:
  ButtonEx* backBtn = nullptr;
  ButtonEx* aboveBtn = nullptr;
  ButtonEx* nextBtn = nullptr;
  engine::Text* typetxt = nullptr;
  const 广告位类型* tempType = nullptr;
  int32_t w = 0;
  int32_t h = 0;
  int32_t index = 1;
  std::vector<std::string> ShowList;
  std::vector<AdsShowInfo> hasShow;
  // The page number under the caption and the note shown when nothing fits on a page.
  engine::Text* pageTxt = nullptr;
  engine::Node* emptyTip = nullptr;

  std::vector<ControlRow> Controls() override;
  void InitPanel() override;
  void OpenPanel() override;
  void ClosePanel() override;

  // Puts up the page `index` names.
  virtual void Show() = 0;
  void Next();
  void Above();
  // Takes the page down, keeping its record.
  void Delete();

 protected:
  // The list's own panel, which its back button closes.
  virtual EnumUIType OwnType() const = 0;
  // Takes one ad of the page down as the list does.
  virtual void TakeDown(const std::string& id) = 0;
  // Starts the page's stopwatch for the slot row shown (none without one).
  void StartPage();

  std::string timer_;
  PlayerCloses closes_;
};

// The banner list: every placement of one banner size stacked down the screen, paged through
// the eight sizes. Leaving it pays, through one reward screen, for every page shown since it was
// opened, each by the seconds its page stayed.
class BannerListPanel : public AdListPanel {
 public:
  std::vector<std::string> tempList;
  // The list's own layout, in screen pixels, whatever the screen's width.
  int32_t distance = 20;
  int32_t top = 150;
  int32_t left = 50;
  int32_t right = 50;
  int32_t bottom = 250;

  void InitPanel() override;
  void Show() override;
  // Where the banner of placement i of the page goes (after Show).
  SiziData RectOf(int32_t i) const;
  // Keeps the page's note in step with its banners: none fit, none filled, or all closed.
  void Update() override;

  static constexpr const char* kNoFillText = "暂无广告，稍后再来";
  static constexpr const char* kEmptiedText = "这一种的广告都关掉了\n翻到别的种类看看吧";

 protected:
  EnumUIType OwnType() const override { return EnumUIType::BannerListPanel; }
  void TakeDown(const std::string& id) override;

 private:
  enum class Note { None, NoSlots, NoFill, Emptied };
  void ShowNote(Note note);
  size_t pageSize_ = 0;  // banners the page put up
  Note note_ = Note::None;
  std::string noSlotsText_;  // the asset's own note, for a page where no banner fits
};

// The native list: every placement of one native layout stacked down the screen, paged through
// the eight layouts; its natives are taken down without counting closed ads. Leaving it pays
// for every page shown since it was opened.
class NativeListPanel : public AdListPanel {
 public:
  std::vector<std::string> nativeList;

  void Show() override;

 protected:
  EnumUIType OwnType() const override { return EnumUIType::NativeListPanel; }
  void TakeDown(const std::string& id) override;
};

// "第 3/8 种": the page caption's second line.
std::string PageText(int32_t index);

}  // namespace game
