#include "game/screens/hub/HubScreens.h"

#include "game/core/PanelRegistry.h"
#include "game/screens/hub/BackPackPanel.h"
#include "game/screens/hub/HeadInfoPanel.h"
#include "game/screens/hub/MainPanel.h"
#include "game/screens/hub/OccupationPanel.h"
#include "game/screens/hub/SettingPanel.h"

namespace game {

void RegisterHubScreens() {
  engine::ComponentRegistry::Register<WorkTIPSample>("WorkTIPSample");
  engine::ComponentRegistry::Register<WorkerTogSample>("WorkerTogSample");
  PanelRegistry::Register<MainPanel>(EnumUIType::MainPanel, "MainPanel");
  PanelRegistry::Register<OccupationPanel>(EnumUIType::OccupationPanel, "OccupationPanel");
  PanelRegistry::Register<HeadInfoPanel>(EnumUIType::HeadInfoPanel, "HeadInfoPanel");
  PanelRegistry::Register<BackPackPanel>(EnumUIType::BackPackPanel, "BackPackPanel");
  PanelRegistry::Register<SettingPanel>(EnumUIType::SettingPanel, "SettingPanel");
}

}  // namespace game
