#include "game/screens/modes/ModeScreens.h"

#include "game/core/PanelRegistry.h"
#include "game/screens/modes/CjModePanel.h"
#include "game/screens/modes/GamePanel.h"
#include "game/screens/modes/HurdlePanel.h"
#include "game/screens/modes/HurdleSample.h"
#include "game/screens/modes/RefusePanel.h"
#include "game/screens/modes/SportPanel.h"
#include "game/screens/modes/TiktokPanel.h"

namespace game {

void RegisterModeScreens() {
  engine::ComponentRegistry::Register<HurdleSample>("HurdleSample");
  PanelRegistry::Register<TiktokPanel>(EnumUIType::TiktokPanel, "TiktokPanel");
  PanelRegistry::Register<RefusePanel>(EnumUIType::RefusePanel, "RefusePanel");
  PanelRegistry::Register<CjModePanel>(EnumUIType::CjModePanel, "CjModePanel");
  PanelRegistry::Register<HurdlePanel>(EnumUIType::HurdlePanel, "HurdlePanel");
  PanelRegistry::Register<GamePanel>(EnumUIType::GamePanel, "GamePanel");
  PanelRegistry::Register<SportPanel>(EnumUIType::SportPanel, "SportPanel");
}

}  // namespace game
