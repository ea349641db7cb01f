/*
 * Shows a reward as a title, a text and a list of item tiles, with the layout fitted to the
 * content and the tiles revealed over time. InitPanel keeps the asset's sizes, and each Show fits
 * text and list from those kept values, so one reward's layout does not carry over into the next.
 * Show then starts the reveal if there are items and animation is on; Update advances it by the
 * clock until it runs out or a tap ends it. A static pointer tells other code that a reveal is
 * running, so closing or destroying the panel has to release it.
 */
#include "game/screens/RewardPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/resources/Prefab.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/Services.h"
#include "game/core/UiList.h"
#include "game/core/UiSounds.h"
#include "game/screens/ItemSample.h"
#include "game/screens/feel/Celebrations.h"

namespace game {

std::vector<ControlRow> RewardPanel::Controls() {
  return {
      AsBack(Control("CloseBtn", closeBtn, Closes(EnumUIType::RewardPanel))),
      Control("Title", title_txt),
      Control("ContentText", content_txt),
      Control("itemRect", rect),
      Control("Card", card),
      Control("ListWell", listWell),
      Control("ScrollHint", scrollHint),
  };
}

void RewardPanel::InitPanel() {
  UiPanel::InitPanel();
  if (content_txt) {
    contentFont_ = content_txt->fontSize;
    contentAlign_ = content_txt->alignment;
  }
  if (content_txt) contentRoom_ = ContentBox().sizeDelta.y;
  if (card) cardSize_ = card->node()->rect().sizeDelta;
  if (listWell) {
    const engine::RectTransform& w = listWell->node()->rect();
    wellSize_ = w.sizeDelta;
    if (scrollHint) {
      const engine::RectTransform& h = scrollHint->node()->rect();
      // The hint's lower edge less the frame's, never below 0: a hint at 500 with height 40 under
      // a frame at 100 with height 380 gives 540 - 480 = 60.
      hintBand_ =
          std::max(0.f, h.anchoredPosition.y + h.sizeDelta.y - (w.anchoredPosition.y + w.sizeDelta.y));
    }
  }
  listSize_ = rect->node()->rect().sizeDelta;
  rect->itemFactory = [] { return engine::Prefab::Instantiate("UiSample/ItemSample"); };
  ListOf<ItemSample>(*rect, data.items);
}

void RewardPanel::UpdateData(const RewardData& reward) {
  data = reward;
  Show();
}

// Show still has to run here, or a reused panel would keep the previous reward on screen.
void RewardPanel::OnWrongData() {
  data = RewardData{};
  Show();
}

void RewardPanel::Show() {
  if (title_txt) title_txt->text = data.title;
  if (content_txt) {
    content_txt->text = data.content;
    FitContent();
  }
  if (rect) {
    FitList(int(data.items.size()));
    rect->SetCount(int(data.items.size()));
    rect->SetVerticalNormalizedPosition(1);
  }
  PlayFeelSound(FeelSound::Reward);
  // Ends a reveal left from an earlier reward first, so an empty or unanimated one does not stay
  // marked as revealing.
  SetRevealing(false);
  if (rect && !data.items.empty() && CelebrationManager::Animated()) {
    SetRevealing(true);
    revealStart_ = engine::Time::time();
    // Scales the tiles to 0 at once, so they do not appear at full size before the first Update.
    // The list must have its count by now, since this step asks it for its tiles.
    StepReveal(0);
  }
}

float RewardPanel::TileGap(int count) {
  if (count <= 1) return 0;
  // Up to 8 tiles keep the 0.16 s gap. From 9 on it shrinks so that the last tile ends at 1.5 s:
  // 24 tiles get 1.15 / 23 = 0.05 s.
  return std::min(0.16f, (kRevealSeconds - kTileSeconds) / float(count - 1));
}

void RewardPanel::StepReveal(float t) {
  const int count = int(data.items.size());
  const float gap = TileGap(count);
  for (int i = 0; i < count; ++i) {
    engine::Node* item = rect->ItemAt(i);
    if (!item) continue;
    // Each tile runs from 0 to 1 on its own delayed clock: with a gap of 0.16, tile 2 starts at
    // 0.32 s and at t = 0.5 has reached 0.18 / 0.35, about 0.51.
    float local = std::clamp((t - gap * float(i)) / kTileSeconds, 0.f, 1.f);
    // A pop that overshoots a little, then the amount running up to what was won.
    float u = local - 1;
    // The curve leaves 0 without a jump, peaks near 1.07 at about 0.61 of the tile's time and
    // lands exactly on 1.
    float pop = local <= 0 ? 0.f : 1 + 2.4f * u * u * u + 1.4f * u * u;
    item->rect().localScale = {pop, pop};
    auto* sample = item->GetComponent<ItemSample>();
    if (sample && sample->num_txt) {
      const int32_t num = data.items[size_t(i)].num;
      // The product is taken in double because a float cannot hold each large int32 amount
      // exactly; 40 shows as 20 at half time.
      sample->num_txt->text = std::to_string(int64_t(std::lround(double(num) * double(local))));
    }
  }
}

void RewardPanel::SetRevealing(bool on) {
  revealing_ = on;
  if (on) revealingPanel_ = this;
  else if (revealingPanel_ == this) revealingPanel_ = nullptr;
}

void RewardPanel::OnDestroy() {
  // The static pointer outlives the panel and would otherwise point to a destroyed object.
  SetRevealing(false);
  UiPanel::OnDestroy();
}

void RewardPanel::OnDisable() {
  // Closed (parked) while its tiles were coming: nothing more to reveal, and nothing waits on it.
  FinishReveal();
  UiPanel::OnDisable();
}

// Safe to call at any time: without a running reveal it returns at once. Otherwise it puts the
// tiles at full scale and refills them through UpdateSample, which replaces the half-counted
// amounts with the real ones.
void RewardPanel::FinishReveal() {
  if (!revealing_) return;
  SetRevealing(false);
  const int count = int(data.items.size());
  for (int i = 0; i < count && rect; ++i)
    if (engine::Node* item = rect->ItemAt(i)) {
      item->rect().localScale = {1, 1};
      if (auto* sample = item->GetComponent<ItemSample>()) sample->UpdateSample(data.items[size_t(i)]);
    }
}

void RewardPanel::Update() {
  UiPanel::Update();
  if (!revealing_) return;

  float t = engine::Time::time() - revealStart_;
  bool tapped = false;
  if (engine::Engine* e = TheEngine())
    for (const auto& ev : e->input().pointerEvents()) tapped = tapped || ev.type == engine::PointerEvent::Type::Down;
  // The last tile's start plus its own time: 3 tiles end at 0.35 + 2 × 0.16 = 0.67 s. Show starts
  // a reveal only when there are items, so the unsigned size() - 1 does not wrap.
  const float end = kTileSeconds + TileGap(int(data.items.size())) * float(data.items.size() - 1);
  // A press within the first 0.05 s does not count, so the tap that opened the screen cannot also
  // skip its reveal.
  if (t >= end || (tapped && t > 0.05f)) {
    FinishReveal();
    return;
  }
  StepReveal(t);
}

void RewardPanel::FitList(int count) {
  const engine::ScrollList& l = *rect;
  if (l.itemSize.x <= 0 || l.itemSize.y <= 0) return;
  int per = std::max(1, l.lineCount);
  int columns = std::clamp(count, 1, per);
  // Rounds up, so 7 tiles in lines of 3 take 3 lines; no tiles still take one line's height.
  int lines = std::max(1, (count + per - 1) / per);
  // Each line brings one spacing, and the one after the last line is taken off again: 3 lines of
  // 200 with spacing 20 need 640 plus the padding.
  float need = l.paddingStart + l.paddingEnd + float(lines) * (l.itemSize.y + l.spacing.y) - l.spacing.y;
  bool scrolls = need > listSize_.y + 0.5f;
  float height = scrolls ? listSize_.y : need;
  engine::Vec2& size = rect->node()->rect().sizeDelta;
  size.x = std::min(listSize_.x, float(columns) * l.itemSize.x + float(columns - 1) * l.spacing.x);
  size.y = height;
  // The frame and the card give up what the list does not use; the card keeps its centre.
  float unused = listSize_.y - height;
  if (listWell) listWell->node()->rect().sizeDelta.y = wellSize_.y - unused;
  // A list that needs 420 of 600 leaves 180 unused: the frame loses 180 and the card 240 if the
  // hint's band is 60, since the hint is hidden when nothing scrolls.
  if (card) card->node()->rect().sizeDelta.y = cardSize_.y - unused - (scrolls ? 0.f : hintBand_);
  if (scrollHint) {
    scrollHint->node()->SetActive(scrolls);
    scrollHint->text = fmt::format("上下滑动查看全部 {} 件奖励", count);
  }
}

engine::RectTransform& RewardPanel::ContentBox() {
  engine::Node* n = content_txt->node();
  return (n->parent() ? n->parent() : n)->rect();
}

void RewardPanel::FitContent() {
  constexpr int kSmallest = 28;
  content_txt->fontSize = contentFont_;
  content_txt->alignment = contentAlign_;
  engine::RectTransform& box = ContentBox();
  // Restored before the room is read, because for a text without a parent this box is the text's
  // own rect, still cut from the last reward.
  box.sizeDelta.y = contentRoom_;
  float room = content_txt->node()->rect().sizeDelta.y;
  while (content_txt->fontSize > kSmallest && content_txt->preferredHeight() > room)
    content_txt->fontSize -= 2;
  if (content_txt->preferredHeight() <= room) return;
  // Still too long: it reads from its start, and its clipping box ends after the last line that
  // fits whole, so no line shows cut through (the tiles list every item anyway).
  content_txt->alignment = engine::TextAlign::UpperCenter;
  const float line = engine::TextEngine::Get().Measure("一", content_txt->Style(), 1e9f).y;
  // Rounds down to whole lines: a room of 100 with lines of 30 gives 90. The max keeps one line
  // visible even in a room lower than a line.
  if (line > 0) box.sizeDelta.y = std::max(line, std::floor(room / line) * line);
}

}  // namespace game
