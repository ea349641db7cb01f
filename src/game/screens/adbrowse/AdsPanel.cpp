/*
 * Fills a scroll list with the ad kinds of the type table and opens a kind's screen on a click.
 * InitPanel fetches the rows and ties them to AdsTipSample, and OpenPanel sets the count so the
 * rows are filled again. Each sample keeps a pointer to its table row and hands that row to
 * OpenAdScreen.
 */
#include "game/screens/adbrowse/AdsPanel.h"

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/ResManager.h"
#include "game/core/Services.h"
#include "game/core/UiList.h"
#include "game/data/GameDataManager.h"
#include "game/player/LocalData.h"
#include "game/screens/adbrowse/AdBrowse.h"

namespace game {

std::vector<ControlRow> AdsPanel::Controls() {
  return {
      Control("返回Button", backBtn, Closes(EnumUIType::AdsPanel)),
      Control("Rect", rect),
  };
}

void AdsPanel::InitPanel() {
  UiPanel::InitPanel();
  广告类型List.clear();
  if (GameDataManager* g = Service<GameDataManager>(); g && g->广告类型Data)
    广告类型List = g->广告类型Data->GetList();
  rect->SetItemPrefab("UiSample/AdsTipSample");
  ListOf<AdsTipSample>(*rect, 广告类型List);
}

void AdsPanel::OpenPanel() {
  UiPanel::OpenPanel();
  // Owned cards may have changed since the last opening.
  rect->SetCount(int(广告类型List.size()));
}

std::vector<ControlRow> AdsTipSample::Controls() {
  return {
      Control("", select),   Control("Name", nameTxt),   Control("Content", contentTxt),
      Control("Icon", icon), Control("Owned", ownedTxt),
  };
}

std::string AdsTipSample::OwnedStars(int32_t adTypeId) {
  GameDataManager* g = Service<GameDataManager>();
  const PlayerData* player = LocalData::playerData.get();
  std::string stars;
  for (int32_t rarity = 1; rarity <= 3; ++rarity) {
    // Card ids are the kind's id with the rarity as last digit: kind 609 at rarity 2 is card 6092.
    // A card the table lacks adds no star, so the result can be shorter than three; without player
    // data the stars are hollow.
    const int32_t card = adTypeId * 10 + rarity;
    if (!g || !g->图鉴Data || !g->图鉴Data->GetData(card)) continue;
    bool owned = player && player->pokedexDic.contains(std::to_string(card));
    stars += owned ? "★" : "☆";
  }
  return stars;
}

void AdsTipSample::UpdateSample(const 广告类型& row) {
  EnsureBound();
  row_ = &row;
  if (select) {
    // A sample can be filled more than once. Without removing the old listener, one click would
    // open the screen several times.
    select->onClick.RemoveAllListeners();
    select->onClick.AddListener([this] {
      if (row_) OpenAdScreen(*row_);
    });
  }
  if (nameTxt) nameTxt->text = row.类型名();
  if (contentTxt) contentTxt->text = row.介绍();
  if (icon) {
    std::shared_ptr<engine::Sprite> sprite;
    if (Service<ResManager>())
      sprite = Service<ResManager>()->LoadSprite("Icon/Ads/" + std::to_string(row.id()));
    icon->SetSprite(sprite);
    // A kind without a sprite hides its icon node instead of showing an empty image.
    icon->node()->SetActive(sprite != nullptr);
  }
  if (ownedTxt) ownedTxt->text = "<color=#8A93B0><size=30>图鉴</size></color> " + OwnedStars(row.id());
}

}  // namespace game
