/*
 * Rebuilds the item tiles from the player's inventory when the panel opens and on each BackChange
 * while it is open.
 */
#include "game/screens/hub/BackPackPanel.h"

#include "engine/Node.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/EventCenter.h"
#include "game/core/Services.h"
#include "game/core/ToastManager.h"
#include "game/core/UiList.h"
#include "game/core/Utils.h"
#include "game/player/LocalData.h"
#include "game/screens/ItemSample.h"

namespace game {

std::vector<ControlRow> BackPackPanel::Controls() {
  return {
      Control("backButton", back_btn, Closes(EnumUIType::BackPackPanel)),
      Control("Rect", rect),
      Control("EmptyTip", emptyTip),
  };
}

void BackPackPanel::InitPanel() {
  UiPanel::InitPanel();
  if (!rect->itemFactory) rect->SetItemPrefab("UiSample/ItemSample");
  // The list draws from items, so UpdateBackPack refills that vector first and then gives the list
  // its new length through SetCount.
  ListOf<ItemSample>(*rect, items);
}

void BackPackPanel::OpenPanel() {
  UiPanel::OpenPanel();
  EventCenter::AddListener(EventType::BackChange, CallBack(this, &BackPackPanel::UpdateBackPack));
  UpdateBackPack();
  rect->SetVerticalNormalizedPosition(1);
}

void BackPackPanel::ClosePanel() {
  UiPanel::ClosePanel();
  // Left in place, the listener would go on rebuilding the list, and could show the toast, with
  // the panel closed.
  EventCenter::RemoveListener(EventType::BackChange, CallBack(this, &BackPackPanel::UpdateBackPack));
}

void BackPackPanel::UpdateBackPack() {
  items.clear();
  if (PlayerData* player = LocalData::playerData.get()) {
    for (const auto& [key, count] : player->backpackDic) {
      ItemData line;
      line.from = EnumUIType::BackPackPanel;
      if (!Utils::TryParseInt(key, line.itemId)) continue;  // a damaged key is not an item
      line.num = count;
      // Comes after the key is parsed, because the row is looked up from a line that needs its
      // itemId.
      line.data = ItemRowOf(line);
      items.push_back(line);
    }
  }
  rect->SetCount(int(items.size()));
  // A missing player record leaves items empty too, so it shows the same tip and toast as an empty
  // inventory.
  emptyTip->node()->SetActive(items.empty());
  if (items.empty() && Service<ToastManager>()) Service<ToastManager>()->Show("背包空了");
}

}  // namespace game
