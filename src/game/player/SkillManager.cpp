/*
 * Turns the occupation in the player record into the effect values in LocalData::skillContent.
 * CheckData starts from a new SkillContent and hands the occupation's three skill ids to
 * CheckSkill, which computes a value from the skill's table row and the player's level. kFields
 * then selects the formula and the member to write. Values are worked out only during that call,
 * so a later change of level or occupation shows after the next CheckData.
 */
#include "game/player/SkillManager.h"

#include <memory>

#include "engine/Log.h"
#include "game/player/LocalData.h"
#include "game/player/RulesSupport.h"

namespace game {

SkillManager* SkillManager::ins = nullptr;

void SkillManager::Awake() { ins = this; }

void SkillManager::OnDestroy() {
  // An older instance destroyed after a newer one woke must not clear the newer one's pointer.
  if (ins == this) ins = nullptr;
}

namespace {

enum class Formula { Rate, Count };

struct SkillField {
  int32_t id;
  float SkillContent::*field;
  Formula formula;
};

// Which field each skill sets; ids not listed (1111, 1112, ...) set nothing.
constexpr SkillField kFields[] = {
    {1001, &SkillContent::经验加成, Formula::Rate},
    {1002, &SkillContent::物品掉落率, Formula::Rate},
    {1003, &SkillContent::物品掉落数量, Formula::Count},
    {1101, &SkillContent::广告跳过概率, Formula::Rate},
    {1102, &SkillContent::被发现概率, Formula::Rate},
    {1103, &SkillContent::当日物品掉落率, Formula::Rate},
    {1104, &SkillContent::终身物品掉落率, Formula::Rate},
    {1105, &SkillContent::跳过广告数量, Formula::Count},
    {1106, &SkillContent::看广告翻倍概率, Formula::Rate},
    {1107, &SkillContent::跳过广告概率, Formula::Rate},
    {1108, &SkillContent::插屏触发概率, Formula::Rate},
    {1109, &SkillContent::触发重新掉落概率, Formula::Rate},
    {1110, &SkillContent::指定修改为其他物品概率, Formula::Rate},
    {1113, &SkillContent::掉落数量额外获得1个最高品质物品, Formula::Count},
    {1114, &SkillContent::每分钟获得若干点经验, Formula::Rate},
    {1115, &SkillContent::游戏模式经验加成, Formula::Rate},
    {1116, &SkillContent::沉浸模式经验加成, Formula::Rate},
    {1117, &SkillContent::稀有度5掉落概率, Formula::Rate},
};

const SkillField* FieldOf(int32_t skillId) {
  for (const SkillField& f : kFields)
    if (f.id == skillId) return &f;
  return nullptr;
}

}  // namespace

void SkillManager::CheckData() {
  // Replaced before the checks, so an early return leaves start values, not the previous
  // occupation's effects. Pointers into the old content dangle from here on.
  LocalData::skillContent = std::make_unique<SkillContent>();
  PlayerData* record = LocalData::playerData.get();
  GameDataManager* g = rules::Tables();
  if (!record || !g || !g->职业Data) return;
  const 职业* occupation = g->职业Data->GetData(record->worktype);
  if (!occupation) {
    // No occupation (or one the table lacks): the start values hold.
    engine::Log::Error("职业表中没有职业 " + std::to_string(record->worktype) + " , 技能效果为初始值");
    return;
  }
  CheckSkill(occupation->技能1());
  CheckSkill(occupation->技能2());
  CheckSkill(occupation->技能3());
}

void SkillManager::CheckSkill(int32_t SkillID) {
  // Zero or a negative id counts as an empty skill slot and is passed over without an error.
  if (SkillID <= 0) return;
  GameDataManager* g = rules::Tables();
  const 技能列表* skill = g && g->技能列表Data ? g->技能列表Data->GetData(SkillID) : nullptr;
  PlayerData* record = LocalData::playerData.get();
  if (!skill || !record || !LocalData::skillContent) {
    if (!skill) engine::Log::Error("技能列表中没有技能 " + std::to_string(SkillID));
    return;
  }
  int32_t level = record->GetLevel();
  // Above the skill's highest level the level counts as 10, whatever MaxLv is.
  float x = level <= skill->MaxLv() ? float(level) : 10.0f;
  const SkillField* target = FieldOf(SkillID);
  if (!target) return;
  // With 基础率 0.1 and 升级率 0.02, level 5 gives 0.1 + 5 * 0.02 = 0.2. The result overwrites the
  // field, so two skills never add up in it.
  float value = target->formula == Formula::Rate ? skill->基础率() + x * skill->升级率()
                                                 : float(skill->基础数()) + x * skill->升级数();
  (*LocalData::skillContent).*(target->field) = value;
}

}  // namespace game
