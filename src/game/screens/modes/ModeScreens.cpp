/*
 * Binds the play modes' screens to the panel registry: each panel under its EnumUIType, the level
 * card as a list sample under its name. GamePanel alone also gets a function that turns a typed
 * level number into its opening data, a HurdleData with the level's row and stars.
 */
#include "game/screens/modes/ModeScreens.h"

#include "game/core/PanelRegistry.h"
#include "game/core/Services.h"
#include "game/core/Utils.h"
#include "game/data/GameDataManager.h"
#include "game/player/HurdleManager.h"
#include "game/player/LocalData.h"
#include "game/screens/modes/CjModePanel.h"
#include "game/screens/modes/GamePanel.h"
#include "game/screens/modes/HurdlePanel.h"
#include "game/screens/modes/HurdleSample.h"
#include "game/screens/modes/RefusePanel.h"
#include "game/screens/modes/SportPanel.h"
#include "game/screens/modes/TiktokPanel.h"

namespace game {
namespace {

// `open GamePanel 3`: level 3 as its card hands it over, with the stars the player holds.
std::any LevelOfNumber(const std::string& id) {
  int level = 0;
  GameDataManager* g = Service<GameDataManager>();
  // Text that is no integer, a missing level table and a number without a row all give an empty
  // std::any.
  if (!Utils::TryParseInt(id, level) || !g || !g->时间关卡Data) return {};
  HurdleData data;
  data.hurdle = g->时间关卡Data->GetData(level);
  if (!data.hurdle) return {};
  // Without player data curStar keeps the default HurdleData gives it.
  if (LocalData::playerData) data.curStar = HurdleManager::ShownStars(*LocalData::playerData, level);
  return data;
}

}  // namespace

void RegisterModeScreens() {
  PanelRegistry::RegisterSample<HurdleSample>("HurdleSample");
  PanelRegistry::Register<TiktokPanel>(EnumUIType::TiktokPanel);
  PanelRegistry::Register<RefusePanel>(EnumUIType::RefusePanel);
  PanelRegistry::Register<CjModePanel>(EnumUIType::CjModePanel);
  PanelRegistry::Register<HurdlePanel>(EnumUIType::HurdlePanel);
  PanelRegistry::Register<GamePanel>(EnumUIType::GamePanel, LevelOfNumber);
  PanelRegistry::Register<SportPanel>(EnumUIType::SportPanel);
}

}  // namespace game
