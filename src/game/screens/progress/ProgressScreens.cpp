#include "game/screens/progress/ProgressScreens.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/core/PanelRegistry.h"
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

void RegisterProgressScreens() {
  engine::ComponentRegistry::Register<AdsSample>("AdsSample");
  engine::ComponentRegistry::Register<AchievementSample>("AchievementSample");
  engine::ComponentRegistry::Register<TaskSample>("TaskSample");
  engine::ComponentRegistry::Register<RankSample>("RankSample");
  PanelRegistry::Register<IllustratedBookPanel>(EnumUIType::IllustratedBookPanel, "IllustratedBookPanel");
  PanelRegistry::Register<AdsInfoPanel>(EnumUIType::AdsInfoPanel, "AdsInfoPanel");
  PanelRegistry::Register<AchievementPanel>(EnumUIType::AchievementPanel, "AchievementPanel");
  PanelRegistry::Register<AchievementInfoPanel>(EnumUIType::AchievementInfoPanel, "AchievementInfoPanel");
  PanelRegistry::Register<TaskPanel>(EnumUIType::TaskPanel, "TaskPanel");
  PanelRegistry::Register<RankPanel>(EnumUIType::RankPanel, "RankPanel");
}

}  // namespace game
