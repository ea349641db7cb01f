/*
 * Fills the sheet in two stages: OpenPanel pairs the toggles found once at init with the
 * occupation ids of the table, and UpateInfo redraws the texts, bar, portrait and skill rows when
 * one of those toggles turns on. The pairing is by position, toggle i standing for id i of
 * hub::WorkList. Level and experience come from the live player record whichever occupation is
 * browsed. The record's worktype is read here and not written.
 */
#include "game/screens/hub/HeadInfoPanel.h"

#include <fmt/format.h>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/Services.h"
#include "game/core/ToggleEx.h"
#include "game/data/GameDataManager.h"
#include "game/player/LocalData.h"
#include "game/screens/hub/HubSupport.h"

namespace game {

// --- WorkerTogSample

std::vector<ControlRow> WorkerTogSample::Controls() {
  return {
      Control("", tog),
      Control("bg", bg),
      Control("icon_bg", dark_icon),
      Control("icon_select", icon),
  };
}

// An id without a row clears both portraits, so a reused toggle does not keep the pictures of an
// earlier occupation.
void WorkerTogSample::UpdateSample(int32_t id) {
  EnsureBound();
  const 职业* row = hub::WorkRow(id);
  const bool mine = LocalData::playerData && LocalData::playerData->worktype == id;
  if (bg) bg->color = mine ? engine::Color{255, 235, 4, 255} : engine::Color{128, 128, 128, 255};
  if (dark_icon) dark_icon->SetSprite(row ? hub::Sprite(row->头像灰()) : nullptr);
  if (icon) icon->SetSprite(row ? hub::Sprite(row->头像亮()) : nullptr);
}

// --- HeadInfoPanel

std::vector<ControlRow> HeadInfoPanel::Controls() {
  return {
      Control("BackButton", backBtn, Closes(EnumUIType::HeadInfoPanel)),
      Control("切换角色Panel", workGroup),
      Control("name", workName_txt),
      Control("level", level_txt),
      Control("Fill_Value", slider_fill),
      Control("slider_Text", slider_txt),
      Control("content", content_txt),
      Control("RolerIcon", icon),
      Control("skill_1", skill_1),
      Control("skillIcon_1", skill_icon_1),
      Control("skill_level_num_1", skill_level_1),
      Control("SkillContent_1", skill_content_1),
      Control("skill_2", skill_2),
      Control("skillIcon_2", skill_icon_2),
      Control("skill_level_num_2", skill_level_2),
      Control("SkillContent_2", skill_content_2),
      Control("skill_3", skill_3),
      Control("skillIcon_3", skill_icon_3),
      Control("skill_level_num_3", skill_level_3),
      Control("SkillContent _3", skill_content_3),
  };
}

void HeadInfoPanel::InitPanel() {
  UiPanel::InitPanel();
  // workGroup is dereferenced unchecked, so it has to be bound by the time this line runs.
  workers = hub::SamplesUnder<WorkerTogSample>(*workGroup);
}

// Runs on every opening, so the toggles and the tint of the player's own occupation follow the
// record as it is now.
void HeadInfoPanel::OpenPanel() {
  UiPanel::OpenPanel();
  const std::vector<int32_t> list = hub::WorkList();
  const int32_t mine = LocalData::playerData ? LocalData::playerData->worktype : 0;
  togs.clear();
  for (size_t i = 0; i < workers.size(); ++i) {
    WorkerTogSample* worker = workers[i];
    // A toggle beyond the table's occupations has nothing to show.
    worker->node()->SetActive(i < list.size());
    if (i >= list.size()) continue;
    // worker->tog is read on the next line, so the sample's controls must be bound first.
    worker->EnsureBound();
    ToggleEx* tog = worker->tog;
    togs.push_back(tog);
    const int32_t work = list[i];
    if (tog) {
      // The toggles outlive one opening; without this, each reopening would add another listener
      // and UpateInfo would run several times per press.
      tog->onValueChanged.RemoveAllListeners();
      tog->onValueChanged.AddListener([this, work](bool on) {
        // The toggle that turns off reports too; acting on it would draw the occupation being
        // left.
        if (on) UpateInfo(work);
      });
    }
    worker->UpdateSample(work);
    // Comes after AddListener, so that the change raised by switching the toggle on reaches
    // UpateInfo and fills the sheet.
    if (tog && work == mine) tog->SetIsOn(true);
  }
}

// For a skill with MaxLv 5, player level 3 gives 3, level 8 gives 5 and level 0 gives 1.
int32_t HeadInfoPanel::GetSkillLevel(int32_t rolerLevel, const 技能列表& data) {
  if (rolerLevel >= 1 && data.MaxLv() >= rolerLevel) return rolerLevel;
  return data.MaxLv() < rolerLevel ? data.MaxLv() : 1;
}

void HeadInfoPanel::UpateInfo(int32_t id) {
  const 职业* row = hub::WorkRow(id);
  PlayerData* player = LocalData::playerData.get();
  GameDataManager* g = Service<GameDataManager>();
  // Without an occupation row or a record nothing is touched, and the sheet keeps what it showed.
  if (!row || !player) return;
  const int32_t level = player->GetLevel();
  const 经验等级* levelRow = g && g->经验等级Data ? g->经验等级Data->GetData(level) : nullptr;
  const int32_t next = levelRow ? levelRow->到下级的经验值() : 0;
  workName_txt->text = row->名称();
  level_txt->text =
      fmt::format(" LV <size=30><color=#F1592C>{}</color></size>", levelRow ? levelRow->Level() : level);
  // A level with no row, or with nothing more to gain, has next == 0: the bar stays empty and the
  // division is avoided. With 150 of 200 points the fill is 0.75.
  slider_fill->SetFillAmount(next != 0 ? float(player->ExpCur) / float(next) : 0.f);
  slider_txt->text = fmt::format("{}/{}", player->ExpCur, next);
  content_txt->text = row->职业介绍();
  icon->SetSprite(hub::Sprite(row->头像亮()));

  struct Slot {
    engine::Node* node;
    engine::Image* icon;
    engine::Text* level;
    engine::Text* content;
    int32_t skill;
  };
  const Slot slots[] = {{skill_1, skill_icon_1, skill_level_1, skill_content_1, row->技能1()},
                        {skill_2, skill_icon_2, skill_level_2, skill_content_2, row->技能2()},
                        {skill_3, skill_icon_3, skill_level_3, skill_content_3, row->技能3()}};
  for (const Slot& s : slots) {
    // Skill ids start at 1 here; zero or below marks an unused slot, whose icon node and
    // description are both hidden.
    const bool has = s.skill > 0;
    if (s.node) s.node->SetActive(has);
    if (s.content) s.content->node()->SetActive(has);
    const 技能列表* skill = has ? hub::SkillRow(s.skill) : nullptr;
    if (!skill) continue;
    if (s.icon) s.icon->SetSprite(hub::Sprite(skill->Icon()));
    if (s.content)
      s.content->text =
          "<size=30><color=#F1592C>" + skill->技能名称() + "</color></size> : " + skill->技能介绍();
    if (s.level) s.level->text = std::to_string(GetSkillLevel(level, *skill));
  }
}

}  // namespace game
