/*
 * Ties the progress screens and their list items to the keys the panel registry knows them by:
 * samples by name, panels by EnumUIType. The two info panels also get a reader that turns text
 * into the id they open with, checked against the matching table.
 */
#include "game/screens/progress/ProgressScreens.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/core/PanelRegistry.h"
#include "game/core/Utils.h"
#include "game/screens/progress/ProgressLook.h"
#include "game/screens/progress/AchievementInfoPanel.h"
#include "game/screens/progress/AchievementPanel.h"
#include "game/screens/progress/AchievementSample.h"
#include "game/screens/progress/AdsInfoPanel.h"
#include "game/screens/progress/AdsSample.h"
#include "game/screens/progress/IllustratedBookPanel.h"
#include "game/screens/progress/RankPanel.h"
#include "game/screens/progress/RankSample.h"
#include "game/screens/progress/TaskPanel.h"
#include "game/screens/progress/TaskSample.h"

namespace game {
namespace {

// `open AdsInfoPanel 6011`, `open AchievementInfoPanel 1001`: the id, when its table has a row.
template <class Row>
PanelRegistry::OpenDataReader IdOfRow(const Row* (*rowOf)(int32_t)) {
  // The table is asked when a text is read, not at registration, so registering does not need the
  // row to exist yet. Text that is no number, or an id without a row, gives an empty any.
  return [rowOf](const std::string& text) -> std::any {
    int id = 0;
    if (!Utils::TryParseInt(text, id) || !rowOf(id)) return {};
    // The any holds an int, and any_cast wants the exact type, so whoever unpacks it must ask for
    // int.
    return id;
  };
}

}  // namespace

void RegisterProgressScreens() {
  PanelRegistry::RegisterSample<AdsSample>("AdsSample");
  PanelRegistry::RegisterSample<AchievementSample>("AchievementSample");
  PanelRegistry::RegisterSample<TaskSample>("TaskSample");
  PanelRegistry::RegisterSample<RankSample>("RankSample");
  PanelRegistry::Register<IllustratedBookPanel>(EnumUIType::IllustratedBookPanel);
  PanelRegistry::Register<AdsInfoPanel>(EnumUIType::AdsInfoPanel, IdOfRow(PokedexRow));
  PanelRegistry::Register<AchievementPanel>(EnumUIType::AchievementPanel);
  PanelRegistry::Register<AchievementInfoPanel>(EnumUIType::AchievementInfoPanel, IdOfRow(AchievementRow));
  PanelRegistry::Register<TaskPanel>(EnumUIType::TaskPanel);
  PanelRegistry::Register<RankPanel>(EnumUIType::RankPanel);
}

}  // namespace game
