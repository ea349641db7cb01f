#include "game/screens/ItemInfoPanel.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/ResManager.h"
#include "game/core/UIManager.h"
#include "game/data/Rows.h"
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

void ItemInfoPanel::UpdateData(const ItemData& data) {
  itemData = data;
  道具Data = ItemRowOf(itemData);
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
    if (道具Data && ResManager::instance) sprite = ResManager::instance->LoadSprite(道具Data->Icon());
    icon->SetSprite(sprite);
    icon->node()->SetActive(sprite != nullptr);
  }
}

}  // namespace game
