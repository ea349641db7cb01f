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

void ItemInfoPanel::InitPanel() {
  UiPanel::InitPanel();
  close_btn = FindControl<ButtonEx>("CloseBtn");
  if (close_btn) {
    close_btn->onClick.RemoveAllListeners();
    close_btn->onClick.AddListener([] {
      if (UIManager::Instance) UIManager::Instance->CloseUI(EnumUIType::ItemInfoPanel);
    });
  }
  name_txt = FindControl<engine::Text>("name");
  num_txt = FindControl<engine::Text>("num");
  content_txt = FindControl<engine::Text>("ContentText");
  icon = FindControl<engine::Image>("Icon");
}

void ItemInfoPanel::UpdatePanel(const std::any& oParam) {
  UiPanel::UpdatePanel(oParam);
  if (const auto* data = std::any_cast<ItemData>(&oParam)) {
    itemData = *data;
  } else {
    engine::Log::Error("ItemInfoPanel 需要 ItemData");
    return;
  }
  道具Data = ItemRowOf(itemData);
  if (name_txt) name_txt->text = 道具Data ? 道具Data->名字() : std::to_string(itemData.itemId);
  if (num_txt) {
    num_txt->text = itemData.from == EnumUIType::BackPackPanel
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
