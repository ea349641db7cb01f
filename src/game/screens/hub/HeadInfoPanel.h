#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"

namespace game {

class 技能列表;

// One occupation toggle of the character sheet: bright and dim portraits over a frame tinted
// yellow for the player's own occupation.
class WorkerTogSample : public UiSample {
 public:
  ToggleEx* tog = nullptr;
  engine::Image* bg = nullptr;
  engine::Image* dark_icon = nullptr;
  engine::Image* icon = nullptr;

  std::vector<ControlRow> Controls() override;
  void UpdateSample(int32_t id);
};

// The character sheet: browse every occupation with its portrait, description, the player's
// level and experience and the occupation's three skills. It never changes the occupation.
class HeadInfoPanel : public UiPanel {
 public:
  ButtonEx* backBtn = nullptr;
  engine::Node* workGroup = nullptr;
  std::vector<WorkerTogSample*> workers;
  std::vector<ToggleEx*> togs;
  engine::Text* workName_txt = nullptr;
  engine::Text* level_txt = nullptr;
  engine::Image* slider_fill = nullptr;
  engine::Text* slider_txt = nullptr;
  engine::Text* content_txt = nullptr;
  engine::Image* icon = nullptr;
  engine::Node* skill_1 = nullptr;
  engine::Image* skill_icon_1 = nullptr;
  engine::Text* skill_level_1 = nullptr;
  engine::Text* skill_content_1 = nullptr;
  engine::Node* skill_2 = nullptr;
  engine::Image* skill_icon_2 = nullptr;
  engine::Text* skill_level_2 = nullptr;
  engine::Text* skill_content_2 = nullptr;
  engine::Node* skill_3 = nullptr;
  engine::Image* skill_icon_3 = nullptr;
  engine::Text* skill_level_3 = nullptr;
  engine::Text* skill_content_3 = nullptr;

  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }
  void InitPanel() override;
  void OpenPanel() override;

  void UpateInfo(int32_t id);
  // The player's level capped at the skill's maximum (1 for a level below 1).
  static int32_t GetSkillLevel(int32_t rolerLevel, const 技能列表& data);
};

}  // namespace game
