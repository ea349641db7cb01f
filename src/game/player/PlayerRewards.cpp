// Inventory, rewards and experience of the player record.
#include <string>

#include "engine/Log.h"
#include "game/core/EventCenter.h"
#include "game/core/Services.h"
#include "game/core/UIManager.h"
#include "game/player/PlayerData.h"
#include "game/player/RewardData.h"
#include "game/player/RulesSupport.h"

namespace game {
namespace {


// An id the item table does not know cannot be shown or stored: its entry is left out.
void LogUnknownItem(int32_t id) {
  engine::Log::Error("道具表中没有道具 " + std::to_string(id) + " , 跳过这一项");
}

// Experience of a paid map: a negative amount is ignored, but the change is announced anyway.
void PayExperience(PlayerData& record, const ItemMap& itemList) {
  const int* exp = itemList.find(kExperienceItem);
  if (!exp) return;
  if (*exp >= 0) record.ExpCur = rules::SaturatingAdd(record.ExpCur, *exp);
  EventCenter::Broadcast(EventType::ExpChange);
}

// "金币X100" held together by word joiners (U+2060): the summary's lines break between items,
// never inside a name or its count. The joiners are not drawn.
std::string Unbroken(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t len = 1;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0xF0)
      len = 4;
    else if (c >= 0xE0)
      len = 3;
    else if (c >= 0xC0)
      len = 2;
    if (i > 0) out += "\u2060";
    out.append(text, i, len);
    i += len;
  }
  return out;
}

}  // namespace

void PlayerData::AddItem(int32_t id, int32_t num) {
  std::string key = std::to_string(id);
  if (int32_t* held = backpackDic.find(key))
    *held = rules::SaturatingAdd(*held, num);
  else
    backpackDic.insert_or_assign(key, num);
}

void PlayerData::UseItem(int32_t id, int32_t num) {
  std::string key = std::to_string(id);
  int32_t* held = backpackDic.find(key);
  if (!held) {
    engine::Log::Error("不包含 " + key + " ");
    return;
  }
  if (*held < num) {
    engine::Log::Error(key + " 数量不足 " + std::to_string(*held) + " < " + std::to_string(num) + "  ");
    return;
  }
  if (*held > num)
    *held = rules::Saturate(int64_t(*held) - int64_t(num));
  else
    backpackDic.erase(key);
}

void PlayerData::AddItems(const ItemMap& itemList) {
  PayExperience(*this, itemList);
  for (const auto& [id, amount] : itemList) {
    const 道具* row = rules::ItemRow(id);
    if (!row) {
      LogUnknownItem(id);
      continue;
    }
    if (row->类型() != kNotStoredItemType) AddItem(id, amount);
  }
}

void PlayerData::GetReward(const ItemMap& itemList) {
  if (itemList.empty()) return;
  PayExperience(*this, itemList);
  RewardData reward;
  reward.title = "奖励";
  reward.content = "恭喜获得 ";
  for (const auto& [id, amount] : itemList) {
    const 道具* row = rules::ItemRow(id);
    if (!row) {
      LogUnknownItem(id);
      continue;
    }
    if (row->类型() != kNotStoredItemType) {
      reward.content += " " + Unbroken(row->名字() + "X" + std::to_string(amount)) + " ";
      AddItem(id, amount);
    }
    ItemData line;
    line.itemId = id;
    line.num = amount;
    reward.items.push_back(line);
  }
  EventCenter::Broadcast(EventType::BackChange);
  if (UIManager* uiManager = Service<UIManager>()) uiManager->OpenUI(EnumUIType::RewardPanel, reward);
}

void PlayerData::AddExp(int32_t exp) {
  if (exp >= 0) ExpCur = rules::SaturatingAdd(ExpCur, exp);
}

int32_t PlayerData::GetLevel() const {
  GameDataManager* g = rules::Tables();
  if (!g || !g->经验等级Data) return 0;
  bool matched = false;
  int32_t level = 0;
  const 经验等级* last = nullptr;
  for (const auto& [key, row] : g->经验等级Data->GetDic()) {
    if (row->经验值() <= ExpCur && ExpCur < row->到下级的经验值()) {
      matched = true;
      level = row->Level();
    }
    last = row;
  }
  if (!matched && last && ExpCur >= last->到下级的经验值()) return last->Level();
  return level;
}

}  // namespace game
