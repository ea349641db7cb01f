#include "game/screens/ScreenRegistry.h"

#include "game/core/PanelRegistry.h"
#include "game/screens/ItemInfoPanel.h"
#include "game/screens/ItemSample.h"
#include "game/screens/RewardPanel.h"
#include "game/screens/modes/ModeScreens.h"

namespace game {

void RegisterScreenComponents() {
  engine::ComponentRegistry::Register<ItemSample>("ItemSample");
  PanelRegistry::Register<RewardPanel>(EnumUIType::RewardPanel, "RewardPanel");
  PanelRegistry::Register<ItemInfoPanel>(EnumUIType::ItemInfoPanel, "ItemInfoPanel");
  RegisterModeScreens();
}

}  // namespace game
