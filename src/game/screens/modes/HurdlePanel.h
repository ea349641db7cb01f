#pragma once
#include <vector>

#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"
#include "game/data/TableManagers.h"

namespace game {

// The level select: a horizontal list of level cards, three toggles for the thirds of the
// list, two jump buttons and the Space key.
class HurdlePanel : public UiPanel {
 public:
  ButtonEx* back_btn = nullptr;
  ButtonEx* next_btn = nullptr;
  ButtonEx* above_btn = nullptr;
  int rect_index = 0;
  engine::ScrollList* rect = nullptr;
  std::vector<ToggleEx*> togs;
  RowDic<时间关卡> hurdleList;
  int index = 0;

  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }
  void InitPanel() override;
  void OpenPanel() override;
  void ClosePanel() override;
  void Update() override;

  void HurdleChange();

  // Which third of the list holds rect_index: 0, 1 or 2.
  int GetTogNum(int unused = 0) const;
  // Scrolls to the start of third k.
  void SetTogNum(int k);
  // Jumps a tenth of the list forward or back, wrapping at either end.
  void ChangeNum(bool isadd);

 private:
  void FillItem(int i, engine::Node* item);
  // Switches on the toggle of the third that holds the last card filled. The list fills a
  // whole pass of cards first: a toggle that scrolls the list from inside that pass would
  // re-lay the cards under it.
  void FollowFilledThird();
  int pendingTog_ = -1;
  // The stars won and the levels open, under the list.
  void ShowSummary();
  engine::Text* starTotal_ = nullptr;
  engine::Text* unlocked_ = nullptr;
  engine::Node* tipPanel_ = nullptr;  // holds the level tabs
  int LevelCount() const { return int(hurdleList.size()); }
};

}  // namespace game
