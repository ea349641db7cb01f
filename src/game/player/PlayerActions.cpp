// Action counters and the achievements they reach.
#include <set>
#include <string>

#include "engine/Log.h"
#include "game/core/DataError.h"
#include "game/core/ToastManager.h"
#include "game/core/Utils.h"
#include "game/player/PlayerData.h"
#include "game/player/RulesSupport.h"

namespace game {
namespace {

// A malformed condition text is reported once per run, not on every counter change.
void LogBadCondition(const 成就& row, const DataError& e) {
  static std::set<std::pair<int32_t, std::string>> reported;
  if (reported.insert({row.Id(), row.行为限制()}).second)
    engine::Log::Error("成就 " + std::to_string(row.Id()) + " 的行为限制读不出, 不检查它: " + e.what());
}

}  // namespace

void PlayerData::SetActionNum(ActionEnum _code, int32_t _num, bool 是否设置) {
  std::string key = std::to_string(static_cast<int32_t>(_code));
  int32_t amount = _num < 0 ? 0 : _num;
  if (int32_t* counter = actionDic.find(key))
    *counter = 是否设置 ? amount : rules::SaturatingAdd(*counter, amount);
  else
    actionDic.insert_or_assign(key, amount);
}

int32_t PlayerData::GetActionNum(ActionEnum code) {
  return actionDic[std::to_string(static_cast<int32_t>(code))];
}

void PlayerData::CheckAchievement() {
  GameDataManager* g = rules::Tables();
  if (!g || !g->行为Data || !g->成就Data) return;
  for (int32_t code : g->行为Data->GetList()) {
    std::string key = std::to_string(code);
    if (!actionDic.contains(key)) actionDic.insert_or_assign(key, 0);
  }
  for (const auto& [id, row] : g->成就Data->GetDic()) {
    std::string achievement = std::to_string(id);
    // Reached or claimed already: none of its conditions can reach it again.
    if (achivementDic.contains(achievement)) continue;
    OrderedMap<int, int> conditions;
    try {
      conditions = Utils::StrToNumDic(row->行为限制());
    } catch (const DataError& e) {
      LogBadCondition(*row, e);
      continue;
    }
    // Any one condition reaches the achievement.
    for (const auto& [code, required] : conditions) {
      const int32_t* counter = actionDic.find(std::to_string(code));
      if ((counter ? *counter : 0) < required) continue;
      if (ToastManager::ins) ToastManager::ins->Show(row->名字() + "达成");
      achivementDic.insert_or_assign(achievement, false);
      return;
    }
  }
}

}  // namespace game
