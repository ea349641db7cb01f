/*
 * Ties the hub's panel classes to their EnumUIType values, and its two list-item classes to names,
 * in PanelRegistry.
 */
#include "game/screens/hub/HubScreens.h"

#include "game/core/PanelRegistry.h"
#include "game/screens/hub/BackPackPanel.h"
#include "game/screens/hub/HeadInfoPanel.h"
#include "game/screens/hub/MainPanel.h"
#include "game/screens/hub/OccupationPanel.h"
#include "game/screens/hub/SettingPanel.h"

namespace game {

void RegisterHubScreens() {
  // List items are keyed by a string equal to their class name, while panels are keyed by the enum
  // value that OpenUI takes.
  PanelRegistry::RegisterSample<WorkTIPSample>("WorkTIPSample");
  PanelRegistry::RegisterSample<WorkerTogSample>("WorkerTogSample");
  PanelRegistry::Register<MainPanel>(EnumUIType::MainPanel);
  PanelRegistry::Register<OccupationPanel>(EnumUIType::OccupationPanel);
  PanelRegistry::Register<HeadInfoPanel>(EnumUIType::HeadInfoPanel);
  PanelRegistry::Register<BackPackPanel>(EnumUIType::BackPackPanel);
  PanelRegistry::Register<SettingPanel>(EnumUIType::SettingPanel);
}

}  // namespace game
