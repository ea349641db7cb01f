#include "game/player/WorkType.h"

namespace game {

std::string WorkTypeName(WorkType type) {
  switch (type) {
    case WorkType::none: return "none";
    case WorkType::广告欺诈师: return "广告欺诈师";
    case WorkType::广告肝帝: return "广告肝帝";
    case WorkType::广告怨种: return "广告怨种";
    case WorkType::广告黑客: return "广告黑客";
    case WorkType::gg大师: return "gg大师";
    case WorkType::休闲玩家: return "休闲玩家";
  }
  return std::to_string(static_cast<int32_t>(type));
}

std::optional<ActionEnum> UnlockAction(WorkType type) {
  switch (type) {
    case WorkType::广告欺诈师: return ActionEnum::解锁欺诈者;
    case WorkType::广告肝帝: return ActionEnum::解锁肝帝;
    case WorkType::广告怨种: return ActionEnum::解锁欺冤种;
    case WorkType::广告黑客: return ActionEnum::解锁黑客;
    case WorkType::gg大师: return ActionEnum::解锁gg大师;
    default: return std::nullopt;
  }
}

}  // namespace game
