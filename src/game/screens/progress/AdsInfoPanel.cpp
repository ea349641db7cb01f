/*
 * Shows one collection card in detail and lets the player synthesise it or open the ad screen of
 * its kind. UpdateData stores the table row in 图鉴Data, turns condition and reward into the line
 * vectors behind the two lists, and sets bar, buttons and positions from ProgressOf and OwnsCard.
 * Synthesise hands the row to the player data, closes the panel and broadcasts TjChange; Watch
 * maps the ad kind to a screen through ScreenOfAdKind. Tile sizes and positions from the first
 * showing are kept, and later layouts start from them.
 */
#include "game/screens/progress/AdsInfoPanel.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsEnums.h"
#include "game/core/ButtonEx.h"
#include "game/core/EventCenter.h"
#include "game/core/Services.h"
#include "game/core/UiSounds.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Rows.h"
#include "game/player/LocalData.h"
#include "game/screens/ItemSample.h"
#include "game/screens/progress/ProgressLook.h"

namespace game {

// The data must be unpacked as the type put in here: an AdsType for 601 to 603 and 606 to 608, a
// const pointer to the kind's table row for 609 to 621, nothing for 604 and 605. That pointer is
// null when the data service or the table is missing.
AdKindScreen ScreenOfAdKind(int32_t kind) {
  auto kindRow = [kind]() -> const 广告类型* {
    GameDataManager* g = Service<GameDataManager>();
    return g && g->广告类型Data ? g->广告类型Data->GetData(kind).first : nullptr;
  };
  switch (kind) {
    case 601:
    case 606:
      return {EnumUIType::VideoPanel, AdsType(kind)};
    case 602:
    case 607:
      return {EnumUIType::InterstitialFullPanel, AdsType(kind)};
    case 603:
    case 608:
      return {EnumUIType::InterstitialMiniPanel, AdsType(kind)};
    case 604:
      return {EnumUIType::BannerListPanel, {}};
    case 605:
      return {EnumUIType::NativeListPanel, {}};
    default:
      break;
  }
  if (kind >= 617 && kind <= 621) return {EnumUIType::NativeSelectPanel, kindRow()};
  if (kind >= 609 && kind <= 616) return {EnumUIType::BannerSelectPanel, kindRow()};
  return {};
}

float SynthesisProgress::Fill() const {
  // A condition with nothing to collect counts as full, which also avoids dividing by zero.
  if (total <= 0) return 1;
  return std::min(float(double(have) / double(total)), 1.0f);
}

// Needs of 5 and 3 against holdings of 9 and 1 give have 5 + 1 = 6, total 8 and complete false, so
// the bar stands at 0.75. An empty condition stays complete.
SynthesisProgress ProgressOf(const 图鉴& row) {
  SynthesisProgress p;
  for (const auto& [item, need] : ReadItemList(row.合成条件(), "合成条件")) {
    int32_t held = HeldCount(item);
    p.total += need;
    // Each item counts up to its need: more of one cannot stand in for another that is missing,
    // so the bar is full exactly when the card can be made.
    p.have += std::clamp(held, 0, std::max(need, 0));
    if (held < need) p.complete = false;
  }
  return p;
}

namespace {

std::vector<ItemData> Lines(const ItemMap& items) {
  std::vector<ItemData> lines;
  for (const auto& [id, count] : items) {
    ItemData line;
    line.from = EnumUIType::IllustratedBookPanel;
    line.itemId = id;
    line.num = count;
    lines.push_back(line);
  }
  return lines;
}

// The line under a needed item's name: what the player holds of it, in the colour of enough or of
// not yet. The tile's own count stays the need.
void ShowHeld(engine::Node* tile, bool shown, int32_t itemId, int32_t need) {
  engine::Node* line = tile->FindDeep("Held");
  // Tiles that never showed the line don't get one just to hide it.
  if (!line && !shown) return;
  if (!line) {
    line = tile->AddChild("Held");
    engine::RectTransform& r = line->rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.anchoredPosition = {0, -4};
    r.sizeDelta = {-16, 34};
    auto* t = line->AddComponent<engine::Text>();
    t->fontSize = 28;
    t->bold = true;
    t->alignment = engine::TextAlign::MiddleCenter;
    t->wrap = false;
    t->raycastTarget = false;
    // The name moves up to make room: a name of two lines ends above the line.
    if (engine::Node* name = tile->FindDeep("Name")) {
      // Done only when the line is created, as a repeat on a reused tile would shift the name
      // another 22 each time.
      name->rect().anchoredPosition.y -= 22;
      name->rect().sizeDelta.y = std::min(name->rect().sizeDelta.y, 76.f);
    }
  }
  line->SetActive(shown);
  if (!shown) return;
  auto* t = line->GetComponent<engine::Text>();
  const int32_t held = HeldCount(itemId);
  t->text = "已有 " + std::to_string(held);
  t->color = held >= need ? engine::Color{30, 122, 60, 255} : engine::Color{185, 58, 14, 255};
}

}  // namespace

std::vector<ControlRow> AdsInfoPanel::Controls() {
  return {
      Control("backButton", back_btn, Closes(EnumUIType::AdsInfoPanel)),
      Control("TitleText", title_txt),
      Control("进度条Value", sliderValue),
      Control("百分比Tip", sliderRatioTxt),
      Control("内容Text", contentTxt),
      Control("unlockRect", lock_rect),
      Control("rewardRect", reward_rect),
      Control("达成Button", Reached_btn, [this] { Synthesise(); }),
      Control("看广告Button", adsWatch_btn, [this] { Watch(); }),
      Control("Icon", icon),
      Control("RarityText", rarity_txt),
      Control("进度条", sliderNode),
  };
}

// The list's handler keeps the pointer `lines`, so the vector must outlive this call. UpdateData
// passes needed_ and rewards_, members that are refilled in place, and not locals.
void AdsInfoPanel::Fill(engine::ScrollList* list, const std::vector<ItemData>* lines, bool held) {
  if (!list) return;
  // try_emplace stores the list's size and spacing on the first call only, so a narrowing for one
  // card doesn't carry over to the next.
  auto kept = tileLayout_.try_emplace(list, list->itemSize, list->spacing).first->second;
  // Four tiles and more narrow down with tighter gaps until they all stand inside the list, the
  // last one too; past the narrowest that still holds an icon they scroll.
  const float width = list->node()->rect().sizeDelta.x - list->paddingStart - list->paddingEnd;
  const float n = float(lines->size());
  list->itemSize = kept.first;
  list->spacing = kept.second;
  // With a width of 900, four tiles of 220 and gaps of 20 need 940, so they shrink to (900 - 36) /
  // 4 = 216. Five would come to 170.4 and are held at 180, which scrolls.
  if (n > 0 && n * kept.first.x + (n - 1) * kept.second.x > width) {
    constexpr float kTightGap = 12, kNarrowest = 180;
    list->spacing.x = kTightGap;
    list->itemSize.x = std::max(kNarrowest, (width - (n - 1) * kTightGap) / n);
  }
  // The render handler is replaced on every showing.
  list->fillItem = [lines, held](int index, engine::Node* item) {
    auto* tile = item ? item->GetComponent<ItemSample>() : nullptr;
    if (!tile || index < 0 || size_t(index) >= lines->size()) return;
    const ItemData& line = (*lines)[size_t(index)];
    tile->UpdateSample(line);
    ShowHeld(item, held, line.itemId, line.num);
  };
  list->SetCount(int(lines->size()));
  // A list scrolled for an earlier card starts again at its first tile.
  list->SetHorizontalNormalizedPosition(0);
}

void AdsInfoPanel::UpdateData(const int& id) {
  图鉴Data = PokedexRow(id);
  // With 图鉴Data null, Synthesise and Watch do nothing, while the controls keep what they showed.
  if (!图鉴Data) {
    engine::Log::Error("AdsInfoPanel 找不到图鉴 " + std::to_string(id));
    return;
  }
  const 图鉴& row = *图鉴Data;
  if (title_txt) title_txt->text = row.名字();
  if (contentTxt) contentTxt->text = row.介绍();
  ShowSprite(icon, row.Icon());
  if (rarity_txt) {
    static const char* kRarity[] = {"", "普通", "金色", "闪耀"};
    static const engine::Color kColour[] = {
        {107, 122, 166, 255}, {107, 122, 166, 255}, {201, 138, 0, 255}, {138, 99, 242, 255}};
    // A rarity outside 1 to 3 falls to index 0, which has an empty name and the same colour as
    // rarity 1. Rarity 2 on an owned card reads 金色图鉴 · 已拥有.
    int r = row.稀有度() >= 1 && row.稀有度() <= 3 ? row.稀有度() : 0;
    rarity_txt->text =
        std::string(kRarity[r]) + (r ? "图鉴" : "") + (OwnsCard(row.Id()) ? " · 已拥有" : " · 未拥有");
    rarity_txt->color = kColour[r];
  }
  needed_ = Lines(ReadItemList(row.合成条件(), "合成条件"));
  rewards_ = Lines(ReadItemList(row.奖励(), "奖励"));
  Fill(lock_rect, &needed_, true);
  Fill(reward_rect, &rewards_, false);

  SynthesisProgress p = ProgressOf(row);
  bool owned = OwnsCard(row.Id());
  if (sliderValue) sliderValue->SetFillAmount(p.Fill());
  if (sliderRatioTxt) sliderRatioTxt->text = std::to_string(p.have) + "/" + std::to_string(p.total);
  if (Reached_btn) Reached_btn->node()->SetActive(p.complete && !owned);
  if (sliderNode) sliderNode->SetActive(!owned);
  // The watch button shows on unowned cards too; Watch then answers with the refusal toast.
  if (adsWatch_btn) adsWatch_btn->node()->SetActive(row.稀有度() > 1);
  // Has to follow the SetActive calls on both buttons, as it reads which of them are active.
  PlaceButtons();
  PlaceRewards(!owned);
}

void AdsInfoPanel::PlaceRewards(bool barShown) {
  if (!reward_rect) return;
  // The prefab's positions are read before the first shift, and each placement is worked out from
  // them, so showing one owned card after another moves the rewards by 100 once, not again each
  // time.
  if (!rewardsKept_) {
    rewardLabel_ = node()->FindDeep("RewardLabel");
    rewardLabelY_ = rewardLabel_ ? rewardLabel_->rect().anchoredPosition.y : 0;
    rewardRectY_ = reward_rect->node()->rect().anchoredPosition.y;
    rewardsKept_ = true;
  }
  // The bar's row: its height and the gap above the rewards' caption.
  constexpr float kBarRow = 100;
  const float shift = barShown ? 0 : kBarRow;
  if (rewardLabel_) rewardLabel_->rect().anchoredPosition.y = rewardLabelY_ - shift;
  reward_rect->node()->rect().anchoredPosition.y = rewardRectY_ - shift;
}

void AdsInfoPanel::PlaceButtons() {
  // Side by side when both show; one alone sits in the middle of the bottom.
  if (!Reached_btn || !adsWatch_btn) return;
  engine::Node* reached = Reached_btn->node();
  engine::Node* watch = adsWatch_btn->node();
  if (!buttonsKept_) {
    reachedX_ = reached->rect().anchoredPosition.x;
    watchX_ = watch->rect().anchoredPosition.x;
    buttonsKept_ = true;
  }
  const bool both = reached->activeSelf() && watch->activeSelf();
  reached->rect().anchoredPosition.x = both ? reachedX_ : 0;
  watch->rect().anchoredPosition.x = both ? watchX_ : 0;
}

void AdsInfoPanel::Synthesise() {
  if (!图鉴Data || !LocalData::playerData) return;
  LocalData::playerData->ReachedPokedex(*图鉴Data);
  if (UIManager* uiManager = Service<UIManager>()) uiManager->CloseUI(EnumUIType::AdsInfoPanel);
  // IllustratedBookPanel listens for this to refresh its count and list.
  EventCenter::Broadcast(EventType::TjChange);
}

void AdsInfoPanel::Watch() {
  if (!图鉴Data) return;
  if (!OwnsCard(图鉴Data->Id())) {
    ShowRefusal(kNotOwnedToast);
    return;
  }
  AdKindScreen screen = ScreenOfAdKind(图鉴Data->广告类型ID());
  if (screen.ui != EnumUIType::none && Service<UIManager>())
    Service<UIManager>()->OpenUI(screen.ui, screen.data);
}

}  // namespace game
