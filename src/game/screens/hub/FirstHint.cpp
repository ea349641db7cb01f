#include "game/screens/hub/FirstHint.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/LocalData.h"
#include "game/player/PlayerData.h"
#include "game/screens/feel/Celebrations.h"

namespace game {

bool FirstHint::Done(const PlayerData& p) {
  if (p.uiOpenFirst) {
    const bool* done = p.uiOpenFirst->find(kDoneKey);
    if (done && *done) return true;
  }
  // A record that already made a card is past its first steps (an older record has no mark).
  return !p.pokedexDic.empty();
}

FirstHint::Step FirstHint::StepOf(const PlayerData& p) {
  if (Done(p)) return Step::None;
  // The channel pays items within its first minute; until then it is the thing to do.
  return p.backpackDic.empty() ? Step::Channel : Step::Card;
}

void FirstHint::MarkDone(PlayerData& p) {
  if (!p.uiOpenFirst) p.uiOpenFirst.emplace();
  p.uiOpenFirst->insert_or_assign(kDoneKey, true);
}

void FirstHint::Bind(engine::Node* channel, engine::Node* book) {
  channel_ = channel;
  book_ = book;
}

void FirstHint::BookOpened() {
  PlayerData* p = LocalData::playerData.get();
  if (!p || StepOf(*p) != Step::Card) return;
  MarkDone(*p);
  Refresh();
}

void FirstHint::Clear() {
  if (shown_) shown_->Destroy();
  if (bubble_) bubble_->Destroy();
  if (coveredLine_) coveredLine_->SetActive(true);
  coveredLine_ = nullptr;
  shown_ = nullptr;
  bubble_ = nullptr;
  hand_ = nullptr;
  glow_ = nullptr;
}

void FirstHint::Refresh() {
  const PlayerData* p = LocalData::playerData.get();
  Step want = p ? StepOf(*p) : Step::None;
  if (want == step_ && (want == Step::None || shown_)) return;
  Clear();
  step_ = want;
  if (want == Step::Channel && channel_) Build(channel_, "先看频道里的广告吧, 看得越久奖励越多", true);
  if (want == Step::Card && book_) Build(book_, "奖励到手! 点下面的图鉴, 合成第一张卡片", false);
}

void FirstHint::Build(engine::Node* target, const char* text, bool below) {
  shown_ = target->AddChild("FirstHint");
  shown_->rect().Stretch();
  shown_->rect().sizeDelta = {16, 16};
  glow_ = shown_->AddComponent<engine::Image>();
  glow_->SetSpritePath(below ? "UI/hint_glow_wide" : "UI/hint_glow");
  glow_->raycastTarget = false;
  // The bubble stands in the band under the channel's picture (no ad covers it, and it keeps the
  // currency bar and the buttons in view), over the line that tells how the channel pays.
  engine::Node* bubble = channel_ ? channel_->AddChild("FirstHintBubble") : shown_->AddChild("FirstHintBubble");
  bubble_ = bubble;
  // The line it stands over is hidden meanwhile, so the words read clean.
  coveredLine_ = channel_ ? channel_->FindDeep("ScreenHint") : nullptr;
  if (coveredLine_) coveredLine_->SetActive(false);
  bubble->rect().Place({0.5f, 0}, {0.5f, 0}, {0, 758}, {880, 80});
  auto* bg = bubble->AddComponent<engine::Image>();
  bg->SetSpritePath("UI/toast_bg");
  bg->raycastTarget = false;
  engine::Node* label = bubble->AddChild("FirstHintText");
  label->rect().Stretch();
  auto* t = label->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = 36;
  t->bold = true;
  t->color = engine::Color{255, 235, 4, 255};
  t->alignment = engine::TextAlign::MiddleCenter;
  t->wrap = false;
  t->raycastTarget = false;
  // The channel needs no tap, only watching: its frame glows. The book's button gets a tapping hand.
  if (below) return;
  hand_ = shown_->AddChild("FirstHintHand");
  hand_->rect().Place({0.5f, 0.5f}, {0.5f, 0}, {34, 20}, {96, 112});
  hand_y_ = hand_->rect().anchoredPosition.y;
  auto* h = hand_->AddComponent<engine::Image>();
  h->SetSpritePath("UI/hint_hand");
  h->raycastTarget = false;
}

void FirstHint::Update() {
  if (!hand_ || !CelebrationManager::Animated()) return;
  // The hand taps the air twice a second and the glow breathes: it wants to be seen.
  double t = engine::Time::timeDouble();
  hand_->rect().anchoredPosition.y = hand_y_ + float(12 * std::abs(std::sin(t * 3.1)));
  if (glow_) glow_->color.a = uint8_t(170 + 85 * (0.5 + 0.5 * std::sin(t * 4)));
}

}  // namespace game
