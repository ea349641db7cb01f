/*
 * Registers the item tile, the two item screens and the screen groups of the other modules with
 * the panel registry. The reward and detail panels also get a reader that turns the text after an
 * `open` command into their data, or into an empty value when the text does not read.
 */
#include "game/screens/ScreenRegistry.h"

#include "game/core/PanelRegistry.h"
#include "game/core/Utils.h"
#include "game/data/ItemLists.h"
#include "game/screens/ItemInfoPanel.h"
#include "game/screens/ItemSample.h"
#include "game/screens/RewardPanel.h"
#include "game/screens/hub/HubScreens.h"
#include "game/screens/adbrowse/AdBrowse.h"
#include "game/screens/modes/ModeScreens.h"
#include "game/screens/progress/ProgressScreens.h"

namespace game {
namespace {

// `open ItemInfoPanel 1001`: one of the item of that id.
std::any ItemOfId(const std::string& id) {
  int itemId = 0;
  if (!Utils::TryParseInt(id, itemId)) return {};
  ItemData item;
  item.itemId = itemId;
  item.num = 1;
  // The item carries no row yet, so this looks one up by its id; the found row then travels with
  // the item.
  item.data = ItemRowOf(item);
  if (!item.data) return {};
  return item;
}

// `open RewardPanel 1001_5|1002_1`: a reward of those items.
std::any RewardOfItems(const std::string& items) {
  RewardData reward;
  reward.title = "奖励";
  try {
    // One unreadable entry throws and discards the whole reward, including items already added.
    for (const auto& [id, item] : ItemLists::StrToItemDic(items)) reward.items.push_back(item);
  } catch (const std::exception&) {
    return {};
  }
  return reward;
}

}  // namespace

void RegisterScreenComponents() {
  PanelRegistry::RegisterSample<ItemSample>("ItemSample");
  PanelRegistry::Register<RewardPanel>(EnumUIType::RewardPanel, RewardOfItems);
  PanelRegistry::Register<ItemInfoPanel>(EnumUIType::ItemInfoPanel, ItemOfId);
  RegisterHubScreens();
  RegisterAdBrowseScreens();
  RegisterModeScreens();
  RegisterProgressScreens();
}

}  // namespace game
