#include "game/screens/feel/Celebrations.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RotatingImage.h"
#include "engine/ui/StarBurst.h"
#include "engine/ui/Text.h"
#include "game/core/EventCenter.h"
#include "game/core/PanelTransition.h"
#include "game/core/Services.h"
#include "game/core/UiSounds.h"
#include "game/data/GameDataManager.h"
#include "game/player/LocalData.h"
#include "game/player/PlayerData.h"
#include "game/screens/RewardPanel.h"
#include "game/screens/progress/AdsSample.h"

namespace game {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// Overshoots a little past 1 before settling: the pop of something arriving.
float BackOut(float t) {
  t = Clamp01(t);
  const float c = 1.9f;
  float u = t - 1;
  return 1 + (c + 1) * u * u * u + c * u * u;
}

engine::Text* AddText(engine::Node* parent, const char* name, const std::string& text, int size,
                      engine::Color colour, engine::Vec2 pos, engine::Vec2 box) {
  engine::Node* n = parent->AddChild(name);
  n->rect().Place({0.5f, 0}, {0.5f, 0.5f}, pos, box);
  auto* t = n->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = true;
  t->color = colour;
  t->alignment = engine::TextAlign::MiddleCenter;
  t->wrap = false;
  t->raycastTarget = false;
  return t;
}

engine::Image* AddImage(engine::Node* parent, const char* name, const std::string& sprite, engine::Vec2 anchor,
                        engine::Vec2 pos, engine::Vec2 size) {
  engine::Node* n = parent->AddChild(name);
  n->rect().Place(anchor, {0.5f, 0.5f}, pos, size);
  auto* i = n->AddComponent<engine::Image>();
  i->SetSpritePath(sprite);
  i->raycastTarget = false;
  return i;
}

const engine::Color kBlue{79, 116, 246, 255};
const engine::Color kOrange{241, 89, 44, 255};

}  // namespace

bool CelebrationManager::Animated() { return PanelTransition::Enabled(); }

void CelebrationManager::Awake() {
  ins = this;
  // The reveal's own layer, last on the canvas: above every panel and the black overlay.
  if (engine::Engine* e = TheEngine()) {
    layer_ = e->canvas().AddChild("CelebrationNode");
    layer_->rect().Stretch();
  }
}

void CelebrationManager::Start() {
  EventCenter::AddListener(EventType::ExpChange, CallBack<>(this, &CelebrationManager::OnExp));
  EventCenter::AddListener(EventType::ActionChange, CallBack(this, &CelebrationManager::OnAction));
  EventCenter::AddListener(EventType::AdsClose, CallBack(this, &CelebrationManager::OnAdClosed));
  EventCenter::AddListener(EventType::VideoClose, CallBack(this, &CelebrationManager::OnAdClosed));
  EventCenter::AddListener(EventType::InterstitialClose, CallBack(this, &CelebrationManager::OnAdClosed));
  listening_ = true;
}

void CelebrationManager::OnDestroy() {
  if (listening_) {
    EventCenter::RemoveListener(EventType::ExpChange, CallBack<>(this, &CelebrationManager::OnExp));
    EventCenter::RemoveListener(EventType::ActionChange, CallBack(this, &CelebrationManager::OnAction));
    EventCenter::RemoveListener(EventType::AdsClose, CallBack(this, &CelebrationManager::OnAdClosed));
    EventCenter::RemoveListener(EventType::VideoClose, CallBack(this, &CelebrationManager::OnAdClosed));
    EventCenter::RemoveListener(EventType::InterstitialClose, CallBack(this, &CelebrationManager::OnAdClosed));
  }
  banner_ = reveal_ = layer_ = nullptr;
  if (ins == this) ins = nullptr;
}

void CelebrationManager::OnExp() {
  const PlayerData* p = LocalData::playerData.get();
  if (!p) return;
  const int32_t level = p->GetLevel();
  // The first sight of a record (a new one, or one loaded over it) sets where it stands.
  if (p->id != record_) {
    record_ = p->id;
    level_ = level;
    return;
  }
  if (level <= level_) {
    // Experience never falls in play; a lower level is a record put back and starts afresh.
    level_ = std::min(level_, level);
    return;
  }
  for (int32_t l = level_ + 1; l <= level; ++l) LevelUp(l);
  level_ = level;
}

void CelebrationManager::OnAction(ActionEnum code, int, bool set) {
  // A card made counts 5004 once; the card is the one unlocked last.
  if (code != ActionEnum::累计收集图鉴数量 || set) return;
  const PlayerData* p = LocalData::playerData.get();
  if (!p || p->pokedexDic.empty()) return;
  int32_t id = 0;
  for (const auto& [key, v] : p->pokedexDic) id = std::atoi(key.c_str());
  if (id) CardMade(id);
}

void CelebrationManager::OnAdClosed(std::string) { PlayFeelSound(FeelSound::AdClosed); }

void CelebrationManager::LevelUp(int32_t level) {
  PlayFeelSound(FeelSound::LevelUp);
  if (!Animated()) return;
  // One moment at a time: it starts on the next frame, after the banner showing and after the
  // reward screen's tiles (a reward announces its experience before its screen opens).
  queue_.push_back(level);
}

void CelebrationManager::CardMade(int32_t id) {
  PlayFeelSound(FeelSound::Synthesis);
  if (!Animated() || !layer_) return;
  EndReveal();
  StartReveal(id);
}

void CelebrationManager::SkipAll() {
  queue_.clear();
  EndBanner();
  EndReveal();
}

bool CelebrationManager::TappedThisFrame() const {
  engine::Engine* e = TheEngine();
  if (!e) return false;
  for (const auto& ev : e->input().pointerEvents())
    if (ev.type == engine::PointerEvent::Type::Down) return true;
  return false;
}

// --- the level-up banner: on the feedback layer, over the ads, taking no taps

void CelebrationManager::StartBanner(int32_t level) {
  engine::Engine* e = TheEngine();
  if (!e) return;
  banner_ = e->feedback().AddChild("LevelUpBanner");
  banner_->rect().Place({0.5f, 0}, {0.5f, 0.5f}, {0, 620}, {760, 300});
  bannerGroup_ = banner_->AddComponent<engine::CanvasGroup>();
  bannerGroup_->blocksRaycasts = false;
  engine::Node* rays = banner_->AddChild("Rays");
  rays->rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 560});
  auto* r = rays->AddComponent<engine::RotatingImage>();
  r->SetSpritePath("UI/glow_rays");
  r->color = engine::Color{255, 235, 4, 200};
  engine::Image* card = AddImage(banner_, "LevelUpCard", "UI/card", {0.5f, 0.5f}, {0, 0}, {640, 240});
  (void)card;
  AddImage(banner_, "StarLeft", "UI/icon_star", {0.5f, 0}, {-236, 74}, {70, 70});
  AddImage(banner_, "StarRight", "UI/icon_star", {0.5f, 0}, {236, 74}, {70, 70});
  AddText(banner_, "LevelUpTitle", "升级啦!", 52, kBlue, {0, 84}, {420, 70});
  AddText(banner_, "LevelUpText", fmt::format("Lv.{}", level), 100, kOrange, {0, 180}, {560, 120});
  engine::Node* burst = banner_->AddChild("Burst");
  burst->rect().Stretch();
  auto* b = burst->AddComponent<engine::StarBurst>();
  b->SetSpritePath("UI/icon_star");
  b->count = 8;
  b->starSize = 44;
  b->seed = level;
  bannerLevel_ = level;
  bannerStart_ = engine::Time::time();
  bannerLength_ = queue_.empty() ? kLevelUpSeconds : kLevelUpQueuedSeconds;
  StepBanner(0);
}

void CelebrationManager::EndBanner() {
  if (banner_) banner_->Destroy();
  banner_ = nullptr;
  bannerGroup_ = nullptr;
  bannerLevel_ = 0;
}

void CelebrationManager::StepBanner(float t) {
  // Pops in over a quarter of a second, stays, and fades over the last 0.3 s.
  float grow = 0.55f + 0.45f * BackOut(t / 0.25f);
  banner_->rect().localScale = {grow, grow};
  bannerGroup_->alpha = Clamp01(t / 0.08f) * Clamp01((bannerLength_ - t) / 0.3f);
}

// --- the reveal of a card just made: on the canvas above the panels; a tap ends it

void CelebrationManager::StartReveal(int32_t id) {
  GameDataManager* g = Service<GameDataManager>();
  const 图鉴* row = g && g->图鉴Data ? g->图鉴Data->GetData(id) : nullptr;
  const int rarity = row ? std::clamp(row->稀有度(), 1, 3) : 1;
  reveal_ = layer_->AddChild("CardReveal");
  reveal_->rect().Stretch();
  revealGroup_ = reveal_->AddComponent<engine::CanvasGroup>();
  auto* dim = reveal_->AddComponent<engine::Image>();
  dim->color = engine::Color{12, 16, 40, 215};  // takes the tap that ends it, so nothing beneath is pressed
  // Gold and shining cards get the light behind them and more stars.
  static const engine::Color kRays[] = {{255, 255, 255, 110}, {255, 214, 64, 230}, {255, 255, 255, 255}};
  engine::Node* rays = reveal_->AddChild("Rays");
  rays->rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {900 + 150.f * float(rarity), 900 + 150.f * float(rarity)});
  auto* r = rays->AddComponent<engine::RotatingImage>();
  r->SetSpritePath("UI/glow_rays");
  r->color = kRays[rarity - 1];
  r->degreesPerSecond = 30.f + 15.f * float(rarity);
  static const char* kTitles[] = {"新图鉴!", "金色图鉴!", "闪耀图鉴!"};
  static const engine::Color kTitleColours[] = {{255, 255, 255, 255}, {255, 235, 4, 255}, {226, 200, 255, 255}};
  engine::Node* title = reveal_->AddChild("RevealTitle");
  title->rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -520}, {900, 120});
  auto* tt = title->AddComponent<engine::Text>();
  tt->text = kTitles[rarity - 1];
  tt->fontSize = 84;
  tt->bold = true;
  tt->color = kTitleColours[rarity - 1];
  tt->alignment = engine::TextAlign::MiddleCenter;
  tt->wrap = false;
  tt->raycastTarget = false;
  // The card as the collection book shows it, in its rarity's frame, twice its size.
  revealCardNode_ = reveal_->AddChild("RevealCard");
  revealCardNode_->rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {300, 400});
  auto* holder = revealCardNode_->AddComponent<engine::CanvasGroup>();
  holder->blocksRaycasts = false;
  holder->interactable = false;
  if (auto sample = engine::Prefab::Instantiate("UiSample/AdsSample")) {
    engine::Node* card = revealCardNode_->AddChild(std::move(sample));
    card->rect().Stretch();
    if (auto* s = card->GetComponent<AdsSample>()) s->UpdateSample(id);
  }
  if (rarity > 1) {
    engine::Node* burst = reveal_->AddChild("RevealStars");
    burst->rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {820, 1000});
    auto* b = burst->AddComponent<engine::StarBurst>();
    b->SetSpritePath("UI/icon_star");
    b->count = rarity == 3 ? 16 : 9;
    b->starSize = rarity == 3 ? 70 : 56;
    b->seed = id;
  }
  engine::Node* hint = reveal_->AddChild("RevealHint");
  hint->rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 450}, {900, 60});
  auto* ht = hint->AddComponent<engine::Text>();
  ht->text = row ? row->名字() + " 已加入图鉴" : std::string("已加入图鉴");
  ht->fontSize = 44;
  ht->bold = true;
  ht->color = engine::Color::White();
  ht->alignment = engine::TextAlign::MiddleCenter;
  ht->wrap = false;
  ht->raycastTarget = false;
  revealCard_ = id;
  revealStart_ = engine::Time::time();
  StepReveal(0);
}

void CelebrationManager::EndReveal() {
  if (reveal_) reveal_->Destroy();
  reveal_ = nullptr;
  revealGroup_ = nullptr;
  revealCardNode_ = nullptr;
  revealCard_ = 0;
}

void CelebrationManager::StepReveal(float t) {
  // The card turns up from small with a pop, grows to twice the book's size, and all fades out at the end.
  float s = 2.f * (0.2f + 0.8f * BackOut(t / 0.4f));
  revealCardNode_->rect().localScale = {s, s};
  revealGroup_->alpha = Clamp01(t / 0.12f) * Clamp01((kRevealSeconds - t) / 0.25f);
}

void CelebrationManager::Update() {
  const float now = engine::Time::time();
  const bool tapped = (banner_ || reveal_) && TappedThisFrame();
  if (reveal_) {
    float t = now - revealStart_;
    if (t >= kRevealSeconds || (tapped && t > 0.05f))
      EndReveal();
    else
      StepReveal(t);
  }
  if (!banner_ && !queue_.empty() && !RewardPanel::AnyRevealing()) {
    int32_t next = queue_.front();
    queue_.pop_front();
    StartBanner(next);
    return;
  }
  if (banner_) {
    float t = now - bannerStart_;
    if (t >= bannerLength_ || (tapped && t > 0.05f)) {
      EndBanner();
    } else {
      StepBanner(t);
    }
  }
}

}  // namespace game
