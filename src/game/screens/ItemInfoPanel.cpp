/*
 * Fills the item detail screen from one ItemData. UpdateData finds the item's row, then writes
 * name, amount, description and icon from it, with fallbacks when there is no row. For an item
 * opened from the backpack it first has CountSynthesisable test the collection table against the
 * player's record, because the amount line shows that count.
 */
#include "game/screens/ItemInfoPanel.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/ResManager.h"
#include "game/core/Services.h"
#include "game/core/UIManager.h"
#include "game/core/Utils.h"
#include "game/data/GameDataManager.h"
#include "game/data/Rows.h"
#include "game/player/LocalData.h"
#include "game/screens/ItemSample.h"

namespace game {

std::vector<ControlRow> ItemInfoPanel::Controls() {
  return {
      AsBack(Control("CloseBtn", close_btn, Closes(EnumUIType::ItemInfoPanel))),
      Control("name", name_txt),
      Control("num", num_txt),
      Control("ContentText", content_txt),
      Control("Icon", icon),
  };
}

int32_t ItemInfoPanel::CountSynthesisable(const PlayerData& player, int32_t itemId) {
  GameDataManager* g = Service<GameDataManager>();
  if (!g || !g->图鉴Data) return 0;
  int32_t count = 0;
  for (const auto& [key, entry] : g->图鉴Data->GetDic()) {
    if (player.pokedexDic.contains(std::to_string(entry->Id()))) continue;
    ItemMap condition;
    try {
      condition = Utils::StrToNumDic(entry->合成条件());
    } catch (const std::exception&) {
      continue;  // an entry whose condition does not read cannot be made
    }
    // This also drops an entry with an empty condition, which the loop below would otherwise take
    // as met.
    if (!condition.contains(itemId)) continue;
    bool met = true;
    // One short ingredient rules the entry out: needing 5 of one item and 1 of another, a backpack
    // with 5 and 0 does not count. Entries are tested separately and nothing is set aside, so two
    // that need the same stock both count.
    for (const auto& [item, required] : condition) {
      const int32_t* held = player.backpackDic.find(std::to_string(item));
      if (!held || *held < required) met = false;
    }
    if (met) ++count;
  }
  return count;
}

void ItemInfoPanel::UpdateData(const ItemData& data) {
  itemData = data;
  道具Data = ItemRowOf(itemData);
  canUse = itemData.from == EnumUIType::BackPackPanel && LocalData::playerData
               ? CountSynthesisable(*LocalData::playerData, itemData.itemId)
               : 0;
  if (name_txt) name_txt->text = 道具Data ? 道具Data->名字() : std::to_string(itemData.itemId);
  if (num_txt) {
    num_txt->text =
        itemData.from == EnumUIType::BackPackPanel
            ? "数量: " + std::to_string(itemData.num) + " ( 可合成: " + std::to_string(canUse) + " )"
            : "数量:" + std::to_string(itemData.num);
  }
  if (content_txt) content_txt->text = 道具Data ? 道具Data->介绍() : "";
  if (icon) {
    std::shared_ptr<engine::Sprite> sprite;
    if (道具Data && Service<ResManager>()) sprite = Service<ResManager>()->LoadSprite(道具Data->Icon());
    icon->SetSprite(sprite);
    // Without a sprite the icon's node is hidden, and a later item that has one shows it again.
    icon->node()->SetActive(sprite != nullptr);
  }
}

}  // namespace game
