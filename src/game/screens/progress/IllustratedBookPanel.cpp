/*
 * Lists collection cards under an owned tab and an all tab, with a count of those collected. A tab
 * handler fills ads, then calls ChangeAdsList, which updates the count, the list and the empty
 * notice. InitPanel ties ads to the AdsSample rows before it selects the owned tab. While the
 * panel is open, TjChange, broadcast by AdsInfoPanel after a synthesis, runs ChangeAdsList as
 * well.
 */
#include "game/screens/progress/IllustratedBookPanel.h"

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/EventCenter.h"
#include "game/core/Services.h"
#include "game/core/ToastManager.h"
#include "game/core/ToggleEx.h"
#include "game/core/UiList.h"
#include "game/core/Utils.h"
#include "game/data/GameDataManager.h"
#include "game/data/Rows.h"
#include "game/player/LocalData.h"
#include "game/screens/progress/AdsSample.h"
#include "game/screens/progress/ProgressLook.h"

namespace game {

std::vector<ControlRow> IllustratedBookPanel::Controls() {
  return {
      Control("BackButton", backBtn, Closes(EnumUIType::IllustratedBookPanel)),
      Control("IllustratedBookRect", rect),
      Control("Own_tog", own_tog, [this](bool on) { OnOwn(on); }),
      Control("icon_own", icon_own),
      Control("text_own", text_own),
      Control("All_tog", all_tog, [this](bool on) { OnAll(on); }),
      Control("icon_all", icon_all),
      Control("text_all", text_all),
      Control("EmptyTip", emptyTip),
      Control("CountTip", count_txt),
  };
}

void IllustratedBookPanel::InitPanel() {
  UiPanel::InitPanel();
  ListOf<AdsSample>(*rect, ads);
  // The owned tab starts selected, even when the prefab has it on already.
  if (own_tog->isOn()) {
    OnOwn(true);
  } else {
    own_tog->SetIsOn(true);
  }
}

void IllustratedBookPanel::OpenPanel() {
  UiPanel::OpenPanel();
  EventCenter::AddListener(EventType::TjChange, CallBack<>(this, &IllustratedBookPanel::ChangeAdsList));
}

void IllustratedBookPanel::ClosePanel() {
  UiPanel::ClosePanel();
  // Removal names the same object and method as the registration in OpenPanel; between the two
  // calls the panel hears TjChange.
  EventCenter::RemoveListener(EventType::TjChange, CallBack<>(this, &IllustratedBookPanel::ChangeAdsList));
}

void IllustratedBookPanel::OnOwn(bool on) {
  engine::Color c = on ? look::kTabSelected : look::kTabIdleBook;
  icon_own->color = c;
  text_own->color = c;
  // Only the tab switched on touches ads, so it doesn't matter which of the two handlers runs
  // first.
  if (!on) return;
  ads = GetAdsList();
  ChangeAdsList();
}

void IllustratedBookPanel::OnAll(bool on) {
  engine::Color c = on ? look::kTabSelected : look::kTabIdleBook;
  icon_all->color = c;
  text_all->color = c;
  if (!on) return;
  GameDataManager* g = Service<GameDataManager>();
  // A missing service or table gives an empty list, which ChangeAdsList answers with the empty
  // notice.
  ads = g && g->图鉴Data ? g->图鉴Data->GetList() : std::vector<int32_t>{};
  ChangeAdsList();
}

std::vector<int32_t> IllustratedBookPanel::GetAdsList() const {
  std::vector<int32_t> ids;
  if (!LocalData::playerData) return ids;
  // Having the key is what puts a card in this list; its value is ignored, and a key that isn't a
  // number is skipped.
  for (const auto& [key, value] : LocalData::playerData->pokedexDic) {
    (void)value;
    int id = 0;
    if (Utils::TryParseInt(key, id)) ids.push_back(id);
  }
  return ids;
}

void IllustratedBookPanel::ChangeAdsList() {
  GameDataManager* g = Service<GameDataManager>();
  size_t all = g && g->图鉴Data ? g->图鉴Data->GetList().size() : 0;
  size_t owned = LocalData::playerData ? LocalData::playerData->pokedexDic.size() : 0;
  count_txt->text = "已收集 " + std::to_string(owned) + " / " + std::to_string(all);
  // The list gets only the count, so ads must be filled before this call.
  rect->SetCount(int(ads.size()));
  emptyTip->node()->SetActive(ads.empty());
  if (ads.empty() && Service<ToastManager>()) Service<ToastManager>()->Show(kEmptyToast);
}

}  // namespace game
