// Action counters and the achievements they reach.
#include <string>
#include <unordered_map>

#include "engine/Log.h"
#include "game/core/DataError.h"
#include "game/core/Services.h"
#include "game/core/ToastManager.h"
#include "game/core/Utils.h"
#include "game/player/PlayerData.h"
#include "game/player/RulesSupport.h"

namespace game {
namespace {

// The conditions of an achievement row, read once: the check runs on every counter change.
// An entry is used only while its row still holds the text it was read from.
struct Conditions {
  bool read = false;
  std::string text;
  bool readable = false;
  OrderedMap<int, int> pairs;
};

const Conditions& ConditionsOf(const 成就& row) {
  static std::unordered_map<const 成就*, Conditions> cache;
  Conditions& c = cache[&row];
  if (c.read && c.text == row.行为限制()) return c;
  c.read = true;
  c.text = row.行为限制();
  try {
    c.pairs = Utils::StrToNumDic(c.text);
    c.readable = true;
  } catch (const DataError& e) {
    // Reported once, not on every counter change; the achievement is left out of the check.
    c.pairs.clear();
    c.readable = false;
    engine::Log::Error("成就 " + std::to_string(row.Id()) + " 的行为限制读不出, 不检查它: " + e.what());
  }
  return c;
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
    const Conditions& conditions = ConditionsOf(*row);
    if (!conditions.readable) continue;
    // Any one condition reaches the achievement.
    for (const auto& [code, required] : conditions.pairs) {
      const int32_t* counter = actionDic.find(std::to_string(code));
      if ((counter ? *counter : 0) < required) continue;
      if (ToastManager* toastManager = Service<ToastManager>()) toastManager->Show(row->名字() + "达成");
      achivementDic.insert_or_assign(achievement, false);
      return;
    }
  }
}

}  // namespace game
