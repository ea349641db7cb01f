/*
 * Answers the hub's table and sprite lookups through services fetched anew on each call; a missing
 * service or table gives null or an empty list.
 */
#include "game/screens/hub/HubSupport.h"

#include "engine/Component.h"
#include "game/core/ResManager.h"
#include "game/core/Services.h"
#include "game/data/GameDataManager.h"

namespace game::hub {

const 职业* WorkRow(int32_t id) {
  GameDataManager* g = Service<GameDataManager>();
  return g && g->职业Data ? g->职业Data->GetData(id) : nullptr;
}

const 技能列表* SkillRow(int32_t id) {
  GameDataManager* g = Service<GameDataManager>();
  return g && g->技能列表Data ? g->技能列表Data->GetData(id) : nullptr;
}

std::vector<int32_t> WorkList() {
  GameDataManager* g = Service<GameDataManager>();
  return g && g->职业Data ? g->职业Data->GetList() : std::vector<int32_t>{};
}

// An empty path is answered with null here and does not reach the resource manager.
std::shared_ptr<engine::Sprite> Sprite(const std::string& path) {
  return Service<ResManager>() && !path.empty() ? Service<ResManager>()->LoadSprite(path) : nullptr;
}

}  // namespace game::hub
