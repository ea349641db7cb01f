#pragma once
#include <cstdint>
#include <vector>

#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"

namespace game {

// The achievement list: a tab of the achievements reached (claimed or not) and a tab of all.
class AchievementPanel : public UiPanel {
 public:
  ButtonEx* back_btn = nullptr;
  ToggleEx* own_tog = nullptr;
  engine::Text* name_own = nullptr;
  engine::Image* icon_own = nullptr;
  ToggleEx* all_tog = nullptr;
  engine::Text* name_all = nullptr;
  engine::Image* icon_all = nullptr;
  engine::ScrollList* rect = nullptr;
  std::vector<int32_t> achivementList;
  engine::Text* emptyTip = nullptr;

  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }
  void InitPanel() override;
  void OpenPanel() override;
  void ClosePanel() override;

 private:
  void OnOwn(bool on);
  void OnAll(bool on);
  std::vector<int32_t> GetOwnAchivement() const;
  std::vector<int32_t> AllAchievements() const;
  void ShowList();
  // Handler of AchievementChange: the list of the selected tab again.
  void ChangeRect();
};

}  // namespace game
