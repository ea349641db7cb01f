/*
 * Maps an occupation to its name and to the counter that records the choice; the names come from
 * the same macro list that declares the enum, so a new entry there is named without an edit here.
 */
#include "game/player/WorkType.h"

namespace game {

namespace {
using E = WorkType;
constexpr engine::EnumName<E> kWorkNames[] = {AC_WORK_TYPES(AC_ENUM_NAME)};
}  // namespace

std::string WorkTypeName(WorkType type) {
  const std::string_view name = engine::NameIn<E>(kWorkNames, type);
  return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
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
