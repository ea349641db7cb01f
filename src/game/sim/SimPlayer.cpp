#include "game/sim/SimPlayer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "game/ads/AdsEnums.h"
#include "game/ads/AdsManager.h"
#include "game/ads/Sizi.h"
#include "game/core/EventCenter.h"
#include "game/core/Services.h"
#include "game/core/SharedValues.h"
#include "game/core/TimerManager.h"
#include "game/core/TimerNames.h"
#include "game/core/Utils.h"
#include "game/data/GameDataManager.h"
#include "game/player/ActionEnum.h"
#include "game/player/HurdleManager.h"
#include "game/player/LocalData.h"
#include "game/player/RulesSupport.h"
#include "game/player/SkillManager.h"
#include "game/player/TaskManager.h"
#include "game/player/WorkType.h"
#include "game/sim/SimRuntime.h"

namespace game::sim {
namespace {

constexpr double kHubCycle = TimerDurations::UiCheck;  // the hub's repeating "UiCheck" timer
constexpr double kVideoRewardDelay = TimerDurations::VideoReward;
constexpr double kChallengeOverhead = 4;  // the two dialogs of an attempt

GameDataManager& Tables() { return *Service<GameDataManager>(); }
PlayerData& Record() { return *LocalData::playerData; }
AdsManager& Ads() { return *Service<AdsManager>(); }

ItemMap ReadItems(const std::string& text) {
  try {
    return Utils::StrToNumDic(text);
  } catch (const std::exception&) {
    return {};
  }
}

int engine_screen_height() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->screenSize().y : 1920;
}

// Stars shown for a level: from its flags in the record.
int StarsOf(const PlayerData& p, int32_t level) {
  const Hurdlelife* h = p.hurdleDic.find(std::to_string(level));
  if (!h) return 0;
  return h->首次达到三星 ? 3 : h->首次达到二星 ? 2 : h->首次达到一星 ? 1 : 0;
}

}  // namespace

namespace {
using E = Source;
constexpr engine::EnumName<E> kSourceNames[] = {AC_SIM_SOURCES(AC_ENUM_LABEL)};
}  // namespace

const char* SourceName(Source s) {
  const std::string_view name = engine::NameIn<E>(kSourceNames, s);
  return name.empty() ? "?" : name.data();
}

Layout Layout::FromTables(double hours, int samples) {
  Layout l;
  GameDataManager& g = Tables();
  l.sampleCount = std::max(1, samples) + 1;
  l.sampleSeconds = hours * 3600 / std::max(1, samples);
  l.metricNames = {"level", "cards_normal", "cards_gold", "cards_shining", "achievements"};
  l.itemIds.push_back(kExperienceItem);
  l.itemNames.push_back("经验");
  l.itemTypes.push_back(kNotStoredItemType);
  for (const auto& [id, row] : g.道具Data->GetDic()) {
    if (row->类型() == kNotStoredItemType) continue;
    l.itemIds.push_back(id);
    l.itemNames.push_back(row->名字());
    l.itemTypes.push_back(row->类型());
  }
  for (auto& n : l.itemNames) l.metricNames.push_back(n);
  l.milestoneNames = {"first card", "first gold card", "first shining card",
                      "level 10",   "level 30",        "level 60"};
  for (const auto& [id, row] : g.成就Data->GetDic()) {
    l.achievementIds.push_back(id);
    l.milestoneNames.push_back("achievement " + std::to_string(id) + " " + row->名字());
  }
  for (const auto& [id, row] : g.图鉴Data->GetDic()) {
    l.cardIds.push_back(id);
    l.milestoneNames.push_back("card " + std::to_string(id) + " " + row->名字());
  }
  // Twelve stretches of play for the flows over time (one an hour for a run of 12 hours).
  l.flowBuckets = 12;
  l.bucketSeconds = hours * 3600 / l.flowBuckets;
  if (g.广告位类型Data) g.广告位类型Data->GetTypeData("");  // builds its indexes
  if (g.广告位类型Data && g.广告位类型Data->idTypeDic)
    for (const auto& [id, slot] : *g.广告位类型Data->idTypeDic) {
      l.placementIds.push_back(id);
      l.placementKinds.push_back(slot ? slot->五大类型() : 0);
    }
  return l;
}

int Layout::PlacementIndex(const std::string& id) const {
  auto it = std::find(placementIds.begin(), placementIds.end(), id);
  return it == placementIds.end() ? int(placementIds.size()) : int(it - placementIds.begin());
}

SimPlayer::SimPlayer(SimRuntime& runtime, const Layout& layout, const Persona& persona, PlayerOut out)
    : rt_(runtime), layout_(layout), persona_(persona), out_(out) {
  GameDataManager& g = Tables();
  for (const auto& [id, row] : g.图鉴Data->GetDic()) {
    Card c{row, std::to_string(id), row->稀有度(), {}};
    for (const auto& [item, need] : ReadItems(row->合成条件()))
      c.needs.emplace_back(std::to_string(item), need);
    cards_.push_back(std::move(c));
  }
  for (int32_t id : layout_.itemIds) itemKeys_.push_back(std::to_string(id));
  for (size_t i = 0; i < layout_.placementIds.size(); ++i) placementIndex_.emplace(layout_.placementIds[i], int(i));
  if (auto [row, ids] = g.广告位类型Data->GetData(int32_t(BaseAdsType::原生), 5); row && ids) {
    hubIds_ = *ids;
    Sizi::EnsureInit();
    const int sw = Sizi::screenWidth();
    hubW_ = sw - Sizi::left - Sizi::right - int(80 / Sizi::scale);
    hubX_ = (sw - hubW_) / 2;
    hubY_ = int(390 / Sizi::scale);
    hubH_ = row->比例() > 0 ? int(float(hubW_) / row->比例()) : 0;
  }
}

// --- time, samples and milestones

double SimPlayer::Vary(double mean, double spread) {
  std::uniform_real_distribution<double> u(1 - spread, 1 + spread);
  return std::max(0.5, mean * u(choices_));
}

void SimPlayer::Advance(double seconds) {
  // Game time only moves on: a table's negative or broken duration must not turn it back.
  if (!(seconds > 0)) return;
  t_ += seconds;
  rt_.clock().Set(t_);
  while (nextSample_ < layout_.sampleCount && t_ >= nextSample_ * layout_.sampleSeconds - 1e-9) Sample();
  // The task manager counts whole seconds while the feed is in front.
  if (feedOpen_)
    if (TaskManager* tasks = Service<TaskManager>()) {
      feedTaskSeconds_ += seconds;
      if (feedTaskSeconds_ >= 1) {
        const int whole = int(feedTaskSeconds_);
        feedTaskSeconds_ -= whole;
        Pay(Source::Feed, [&] { tasks->Count(TaskKind::Feed, 0, whole); });
      }
    }
  HubTicks();
}

void SimPlayer::Sample() {
  if (!out_.samples || nextSample_ >= layout_.sampleCount) return;
  PlayerData& p = Record();
  int32_t* row = out_.samples + size_t(nextSample_) * layout_.metrics();
  row[0] = p.GetLevel();
  row[1] = row[2] = row[3] = 0;
  for (const Card& c : cards_)
    if (c.rarity >= 1 && c.rarity <= 3 && p.pokedexDic.contains(c.key)) ++row[c.rarity];
  row[4] = int32_t(p.achivementDic.size());
  std::vector<int64_t> snap = Snapshot();
  for (int i = 0; i < layout_.items(); ++i)
    row[Layout::kFirstItemMetric + i] = int32_t(std::clamp<int64_t>(snap[i], INT32_MIN, INT32_MAX));
  ++nextSample_;
}

std::vector<int64_t> SimPlayer::Snapshot() const {
  const PlayerData& p = Record();
  std::vector<int64_t> v(itemKeys_.size());
  v[0] = p.ExpCur;
  for (size_t i = 1; i < itemKeys_.size(); ++i)
    if (const int32_t* n = p.backpackDic.find(itemKeys_[i])) v[i] = *n;
  return v;
}

ItemMap SimPlayer::AdReward(const std::string& id, int32_t seconds) {
  ItemMap reward = Ads().Reward(id, seconds);
  auto it = placementIndex_.find(id);
  pendingAds_.emplace_back(it == placementIndex_.end() ? int(layout_.placementIds.size()) : it->second, reward);
  return reward;
}

template <class F>
void SimPlayer::Pay(Source s, F&& f, const std::string* placement) {
  std::vector<int64_t> before = Snapshot();
  pendingAds_.clear();
  f();
  std::vector<int64_t> after = Snapshot();
  const int bucket = layout_.BucketOf(t_);
  std::vector<int64_t> delta(after.size());
  for (size_t i = 0; i < after.size(); ++i) delta[i] = after[i] - before[i];
  if (out_.flows)
    for (size_t i = 0; i < after.size(); ++i) out_.flows[i * kSources + int(s)] += delta[i];
  if (out_.bucketFlows)
    for (size_t i = 0; i < after.size(); ++i)
      out_.bucketFlows[(size_t(bucket) * after.size() + i) * kSources + int(s)] += delta[i];
  if (out_.adFlows && s != Source::Synthesis && s != Source::Achievement && s != Source::Task) {
    // What the ads paid by name goes to their placements; the rest of what was earned (first
    // shows, skips) to the placement shown, or to "several at once" when there were many.
    const size_t items = after.size();
    int64_t* base = out_.adFlows + size_t(bucket) * size_t(layout_.placements()) * items;
    std::vector<int64_t> rest = delta;
    for (auto& [index, reward] : pendingAds_)
      for (size_t i = 0; i < items; ++i) {
        const int* n = reward.find(int(layout_.itemIds[i]));
        if (!n || *n <= 0) continue;
        base[size_t(index) * items + i] += *n;
        rest[i] -= *n;
      }
    int other = int(layout_.placementIds.size());
    if (placement)
      if (auto it = placementIndex_.find(*placement); it != placementIndex_.end()) other = it->second;
    for (size_t i = 0; i < items; ++i)
      if (rest[i] > 0) base[size_t(other) * items + i] += rest[i];
  }
  pendingAds_.clear();
  if (s != Source::Synthesis && s != Source::Achievement && s != Source::Task) Settle();
}

// What a player does after every payment: synthesises every card that became complete (the
// detail panel's button) and claims every reached achievement (the achievement card's button).
void SimPlayer::Settle() {
  PlayerData& p = Record();
  bool again = true;
  while (again) {
    again = false;
    for (const Card& c : cards_) {
      if (p.pokedexDic.contains(c.key)) continue;
      bool complete = true;
      for (const auto& [key, need] : c.needs) {
        const int32_t* held = p.backpackDic.find(key);
        if (!held || *held < need) {
          complete = false;
          break;
        }
      }
      if (!complete) continue;
      Pay(Source::Synthesis, [&] {
        p.ReachedPokedex(*c.row);
        EventCenter::Broadcast(EventType::TjChange);
      });
    }
    for (const auto& [key, claimed] : p.achivementDic) {
      if (claimed) continue;
      const 成就* row = Tables().成就Data->GetData(std::stoi(key));
      std::string k = key;
      Pay(Source::Achievement, [&] {
        *p.achivementDic.find(k) = true;
        if (row) p.GetReward(ReadItems(row->奖励()));
        EventCenter::Broadcast(EventType::AchievementChange);
      });
      again = true;  // the claim may have completed a card
      break;         // the map may have changed under the loop
    }
    // The task screen's claim button on every finished task of the day.
    if (TaskManager* tasks = Service<TaskManager>()) {
      std::vector<int32_t> done;
      for (const DailyTask& task : tasks->Today().tasks)
        if (!task.claimed && tasks->IsComplete(task)) done.push_back(task.id);
      // A claim the task manager refuses (a reward it cannot read) stays unclaimed: only a
      // claim that paid may have completed something new.
      for (int32_t id : done)
        Pay(Source::Task, [&] {
          if (tasks->Claim(id) == TaskManager::ClaimResult::Claimed) again = true;
        });
    }
  }
  CheckMilestones();
}

void SimPlayer::CheckMilestones() {
  if (!out_.milestones) return;
  PlayerData& p = Record();
  float* m = out_.milestones;
  const float now = float(t_);
  auto reach = [&](int i, bool cond) {
    if (m[i] < 0 && cond) {
      m[i] = now;
      if (out_.milestoneDays) out_.milestoneDays[i] = float(rt_.day());
    }
  };
  // Only what changed since the last look is looked at again.
  if (p.ExpCur != seenExp_) {
    seenExp_ = p.ExpCur;
    if (m[3] < 0 || m[4] < 0 || m[5] < 0) {
      const int level = p.GetLevel();
      reach(3, level >= 10);
      reach(4, level >= 30);
      reach(5, level >= 60);
    }
  }
  if (p.achivementDic.size() != seenAchievements_) {
    seenAchievements_ = p.achivementDic.size();
    int i = Layout::kFixedMilestones;
    for (int32_t id : layout_.achievementIds) reach(i++, p.achivementDic.contains(std::to_string(id)));
  }
  if (p.pokedexDic.size() != seenCards_) {
    seenCards_ = p.pokedexDic.size();
    int i = Layout::kFixedMilestones + int(layout_.achievementIds.size());
    for (const Card& c : cards_) {
      const bool owned = p.pokedexDic.contains(c.key);
      reach(i++, owned);
      if (!owned) continue;
      reach(0, true);
      reach(1, c.rarity == 2);
      reach(2, c.rarity == 3);
    }
  }
}

// --- a whole player

void SimPlayer::StartGame(uint64_t seed) {
  rt_.NewPlayer(seed);
  choices_.seed(seed ^ 0x9e3779b97f4a7c15ull);
  t_ = 0;
  nextSample_ = 0;
  hubIndex_ = feedIndex_ = 0;
  hubOpen_ = hubOnTop_ = false;
  feedOpen_ = false;
  feedShown_.clear();
  feedTaskSeconds_ = 0;
  feedRecords_.clear();
  refuseShown_.clear();
  refuseRecords_.clear();
  seenExp_ = -1;
  seenAchievements_ = seenCards_ = 0;
  if (out_.milestones) std::fill(out_.milestones, out_.milestones + layout_.milestones(), -1.f);
  if (out_.milestoneDays) std::fill(out_.milestoneDays, out_.milestoneDays + layout_.milestones(), -1.f);
  // The occupation screen: the choice, its counter, the experience line refreshed.
  PlayerData& p = Record();
  p.worktype = persona_.occupation;
  if (auto action = UnlockAction(WorkType(persona_.occupation)))
    EventCenter::Broadcast(EventType::ActionChange, *action, 1, true);
  EventCenter::Broadcast(EventType::ExpChange);
  Settle();
  Sample();
}

void SimPlayer::Play(double hours, uint64_t seed) {
  StartGame(seed);
  end_ = hours * 3600;
  const double weights[] = {persona_.mixHub, persona_.mixFeed, persona_.mixRefusal, persona_.mixChallenge,
                            persona_.mixVideo};
  std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
  int session = 0;
  double nextDay = persona_.sessionsPerDay;
  while (t_ < end_ - 1e-6) {
    const double sessionEnd = std::min(end_, t_ + Vary(persona_.sessionMinutes * 60, persona_.sessionSpread));
    OpenHub();
    while (t_ < sessionEnd - 1e-6) {
      StayOnHub(std::min(sessionEnd - t_, Vary(persona_.hubMinutes * 60 + 1, 0.5)));
      if (t_ >= sessionEnd - 1e-6) break;
      const double stint = std::min(sessionEnd - t_, Vary(persona_.stintMinutes * 60, 0.5));
      switch (pick(choices_)) {
        case 0:
          StayOnHub(stint);
          break;
        case 1:
          Feed(stint);
          break;
        case 2:
          Refusal(stint);
          break;
        case 3:
          Challenge(stint);
          break;
        default:
          Videos(stint);
          break;
      }
    }
    CloseGame();
    if (++session >= nextDay) {
      NextDay();
      nextDay += persona_.sessionsPerDay;
    }
  }
  Finish();
}

void SimPlayer::Finish() {
  while (nextSample_ < layout_.sampleCount) Sample();
}

void SimPlayer::CloseGame() {
  hubOpen_ = hubOnTop_ = hubShowing_ = false;
  // Quitting ends every timer: a skip window does not outlive the session.
  if (TimerManager* timers = Service<TimerManager>()) timers->m_TimerList.clear();
}

void SimPlayer::NextDay() {
  rt_.SetDay(rt_.day() + 1);
  feedTaskSeconds_ = 0;  // a new day starts its own count
}

// --- the hub

void SimPlayer::OpenHub() {
  hubOpen_ = true;
  hubOnTop_ = true;
  // Opening: the skill effects rebuilt, the 50 s cycle registered, the video shown through the
  // panel manager's UiChange and again by "VideoStart" 3 s later.
  if (SkillManager* skills = Service<SkillManager>()) skills->CheckData();
  hubNextTick_ = t_ + kHubCycle;
  hubShowing_ = false;
  Pay(Source::Hub, [&] { HubShow(); }, &hubId_);
}

void SimPlayer::HubShow() {
  if (hubIds_.empty() || hubShowing_) return;  // a show that stands goes on, its seconds counting
  // Every native is ready in the simulation, so the channel stays where it is.
  hubId_ = hubIds_[size_t(hubIndex_) % hubIds_.size()];
  hubShownAt_ = t_;
  hubShowing_ = true;
  Ads().Show(AdsType::原生, hubId_, SiziData{hubX_, hubY_, hubW_, hubH_});
}

void SimPlayer::HubPay() {
  // As the hub pays: only a native that stands in the slot is closed and paid, once per show.
  if (!hubShowing_) return;
  hubShowing_ = false;
  Ads().Close(AdsType::原生, hubId_, hubW_, hubH_);
  const int32_t seconds = int32_t(t_ - hubShownAt_);
  Record().AddItems(AdReward(hubId_, seconds));
}

void SimPlayer::HubTicks() {
  if (!hubOpen_) return;
  while (t_ >= hubNextTick_) {
    hubNextTick_ += kHubCycle;
    // The 50 s timer closes and pays; the panel manager's check then shows the next video when
    // the hub is on top.
    Pay(
        Source::Hub,
        [&] {
          HubPay();
          if (hubOnTop_) HubShow();
        },
        &hubId_);
  }
}

void SimPlayer::HubCover() {
  if (!hubOpen_) return;
  hubOnTop_ = false;
  Pay(Source::Hub, [&] { HubPay(); });
}

void SimPlayer::HubUncover() {
  if (!hubOpen_) return;
  hubOnTop_ = true;
  Pay(Source::Hub, [&] { HubShow(); }, &hubId_);
}

void SimPlayer::StayOnHub(double seconds) {
  const double until = t_ + seconds;
  while (t_ < until - 1e-9) Advance(std::min(until - t_, kHubCycle));
}

// --- the immersive feed (TiktokPanel)

namespace {
const 广告位类型* FeedRow(const std::vector<std::string>** ids) {
  auto [row, list] =
      Tables().广告位类型Data->GetData(int32_t(BaseAdsType::原生), int32_t(NativeAds::竖屏原生));
  *ids = list;
  return row && list && !list->empty() ? row : nullptr;
}
}  // namespace

void SimPlayer::FeedOpen() {
  const std::vector<std::string>* ids = nullptr;
  const 广告位类型* row = FeedRow(&ids);
  HubCover();
  feedOpen_ = true;
  if (!row) return;
  // Every native is ready in the simulation: the channel search stops at once.
  if (feedIndex_ < 0 || size_t(feedIndex_) >= ids->size()) feedIndex_ = 0;
  feedShown_ = (*ids)[size_t(feedIndex_)];
  feedShownAt_ = t_;
  const std::string id = feedShown_;
  Pay(
      Source::Feed,
      [&] {
        Ads().Show(AdsType::竖屏大视频, id,
                   SiziData{Sizi::left, Sizi::top, Sizi::AdWidth(), Sizi::NativeHeight(*row)});
      },
      &id);
}

void SimPlayer::FeedNext() {
  if (!feedOpen_) return;
  // The clean-up records the channel with its whole seconds; the native layer takes it down
  // directly, which is not counted as a closed ad.
  if (!feedShown_.empty()) feedRecords_.emplace_back(feedShown_, int32_t(t_ - feedShownAt_));
  feedShown_.clear();
  const std::vector<std::string>* ids = nullptr;
  if (!FeedRow(&ids)) return;
  feedIndex_ = (feedIndex_ + 1) % int(ids->size());
  feedOpen_ = false;
  FeedOpen();
}

void SimPlayer::FeedLeave() {
  if (!feedOpen_) return;
  if (!feedShown_.empty()) feedRecords_.emplace_back(feedShown_, int32_t(t_ - feedShownAt_));
  feedShown_.clear();
  feedOpen_ = false;
  Pay(Source::Feed, [&] {
    ItemMap total;
    for (auto& [id, secs] : feedRecords_)
      for (auto& [item, n] : AdReward(id, secs)) total[item] = rules::SaturatingAdd(total[item], n);
    feedRecords_.clear();
    Record().GetReward(total);
  });
  HubUncover();
}

void SimPlayer::Feed(double seconds) {
  const double until = t_ + seconds;
  FeedOpen();
  while (true) {
    Advance(std::min(until - t_, Vary(persona_.feedSeconds, 0.5)));
    if (t_ >= until - 1e-9) break;
    FeedNext();
  }
  FeedLeave();
}

// --- the refusal mode (RefusePanel)

void SimPlayer::RefusalDeal() {
  GameDataManager& g = Tables();
  refuseShown_.clear();
  refuseDealtAt_ = t_;
  const int f = Utils::GetR(3, 5);
  const std::vector<const 广告类型*>* kinds = nullptr;
  try {
    kinds = &g.广告类型Data->GetTypeList(f);
  } catch (const std::exception&) {
    return;
  }
  if (kinds->empty()) return;
  const bool natives = f == int32_t(BaseAdsType::原生);
  constexpr int kBottom = 350;
  const int screenH = engine_screen_height();
  const int W = Sizi::AdWidth();
  int top = Sizi::top;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const 广告类型* kind = (*kinds)[size_t(Utils::GetR(0, int(kinds->size())))];
    std::vector<int> slots;
    try {
      slots = Utils::StrToItemList(kind->对应广告id());
    } catch (const std::exception&) {
      continue;
    }
    if (slots.empty()) continue;
    auto [slot, ids] = g.广告位类型Data->GetData(slots[size_t(Utils::GetR(0, int(slots.size())))]);
    if (!slot || !ids || ids->empty()) continue;
    const int h = natives ? Sizi::NativeHeight(*slot) : Sizi::BannerHeight(*slot);
    const int y = top + (int(refuseShown_.size()) - 1) * Sizi::distance;
    if (screenH - h - y <= kBottom) continue;
    // A placement not on screen yet; natives are always ready here, so one choice stands.
    std::string id = ids->front();
    for (int d = 0; d < 100; ++d) {
      const std::string& c = (*ids)[size_t(Utils::GetR(0, int(ids->size())))];
      if (std::find(refuseShown_.begin(), refuseShown_.end(), c) == refuseShown_.end()) {
        id = c;
        break;
      }
    }
    Ads().Show(AdsType(kind->id()), id, SiziData{Sizi::left, y, W, h});
    refuseShown_.push_back(id);
    top += h;
  }
}

void SimPlayer::RefusalTakeDown() {
  GameDataManager& g = Tables();
  const int32_t secs = int32_t(t_ - refuseDealtAt_);
  const int W = Sizi::AdWidth();
  for (const std::string& id : refuseShown_) {
    refuseRecords_.emplace_back(id, secs);
    const 广告位类型* slot = g.广告位类型Data->GetTypeData(id);
    if (!slot) continue;
    switch (BaseAdsType(slot->五大类型())) {
      case BaseAdsType::激励视频:
        Ads().Close(AdsType::激励视频, id, 0, 0);
        break;
      case BaseAdsType::插屏:
        Ads().Close(AdsType::全屏插屏, id, 0, 0);
        break;
      case BaseAdsType::Banner:
        Ads().Close(AdsType::Banner, id, W, Sizi::BannerHeight(*slot));
        break;
      case BaseAdsType::原生:
        Ads().Close(AdsType::原生, id, W, Sizi::NativeHeight(*slot));
        break;
      default:
        break;
    }
  }
  refuseShown_.clear();
}

void SimPlayer::RefusalOpen() {
  HubCover();
  refuseRecords_.clear();
  Pay(Source::Refusal, [&] { RefusalDeal(); });
}

void SimPlayer::RefusalRefuse() {
  Pay(Source::Refusal, [&] {
    RefusalTakeDown();
    RefusalDeal();
  });
}

void SimPlayer::RefusalLeave() {
  Pay(Source::Refusal, [&] {
    RefusalTakeDown();
    ItemMap total;
    for (auto& [id, secs] : refuseRecords_)
      for (auto& [item, n] : AdReward(id, secs)) total[item] = rules::SaturatingAdd(total[item], n);
    refuseRecords_.clear();
    Record().GetReward(total);
  });
  HubUncover();
}

void SimPlayer::Refusal(double seconds) {
  const double until = t_ + seconds;
  RefusalOpen();
  while (true) {
    Advance(std::min(until - t_, Vary(persona_.refusalSeconds, 0.5)));
    if (t_ >= until - 1e-9) break;
    RefusalRefuse();
  }
  RefusalLeave();
}

// --- challenge levels (HurdlePanel, GamePanel)

bool SimPlayer::ChallengeAttempt(int32_t number, int closes, double seconds) {
  GameDataManager& g = Tables();
  const 时间关卡* level = g.时间关卡Data->GetData(number);
  if (!level) return false;
  // The panel draws the attempt's banners when it receives the level: placement ids of every
  // banner slot in table order, drawn without repetition.
  std::vector<std::string> pool;
  for (const auto& [id, slot] : g.广告位类型Data->GetTypeList(int32_t(BaseAdsType::Banner)))
    if (auto ids = g.广告位类型Data->GetData(slot->id()).second)
      pool.insert(pool.end(), ids->begin(), ids->end());
  const int n = std::min<int>(level->广告生成数量(), int(pool.size()));
  std::vector<std::string> list;
  for (int i = 0; i < n; ++i) {
    auto at = pool.begin() + Utils::GetR(0, int(pool.size()));
    list.push_back(std::move(*at));
    pool.erase(at);
  }
  const int W = Sizi::AdWidth();
  Pay(Source::Challenge, [&] {
    if (list.empty()) return;
    const int step = (engine_screen_height() - Sizi::bottom - Sizi::top) / int(list.size());
    for (size_t i = 0; i < list.size(); ++i)
      if (const 广告位类型* slot = g.广告位类型Data->GetTypeData(list[i]))
        Ads().Show(AdsType::Banner, list[i],
                   SiziData{Sizi::left, Sizi::top + int(i) * step, W, Sizi::BannerHeight(*slot)});
  });
  closes = std::clamp(closes, 0, int(list.size()));
  Advance(seconds);
  Pay(Source::Challenge, [&] {
    // Each banner's own close button, the later (top-most) ones first, as the banner manager
    // handles it: closed through the ad manager and told with AdsClose.
    for (int i = 0; i < closes; ++i) {
      const std::string& id = list[list.size() - 1 - size_t(i)];
      const 广告位类型* slot = g.广告位类型Data->GetTypeData(id);
      Ads().Close(AdsType::Banner, id, W, slot ? Sizi::BannerHeightAfterClose(*slot) : 0);
      EventCenter::Broadcast(EventType::AdsClose, std::string(id));
    }
    // The end takes down the banners still up.
    for (size_t i = 0; i + size_t(closes) < list.size(); ++i)
      if (const 广告位类型* slot = g.广告位类型Data->GetTypeData(list[i]))
        Ads().Close(AdsType::Banner, list[i], W, Sizi::BannerHeightAfterClose(*slot));
    // The result dialog's button records the stars.
    Record().ChangeStar(level->关卡(), HurdleManager::GetState(level->关卡(), closes));
  });
  return true;
}

void SimPlayer::Challenge(double seconds) {
  const auto& levels = Tables().时间关卡Data->GetDic();
  if (levels.empty()) return StayOnHub(seconds);
  HubCover();
  const double until = t_ + seconds;
  while (t_ < until - 1e-9) {
    // The player takes the first level not yet at three stars that may be played.
    PlayerData& p = Record();
    const 时间关卡* level = nullptr;
    for (const auto& [n, row] : levels) {
      if (row->关卡() >= 2 && StarsOf(p, row->关卡() - 1) == 0) break;
      level = row;
      if (StarsOf(p, row->关卡()) < 3) break;
    }
    // A level's time below 0 plays as 0 (the countdown is over at once).
    const double levelTime = std::max(0.0, double(level ? level->时间() : 0));
    if (!level || until - t_ < levelTime + kChallengeOverhead) {
      Advance(until - t_);
      break;
    }
    // Closing at the persona's pace; when all are down the player taps the end button.
    const double pace = Vary(persona_.bannerCloseSeconds, 0.3);
    const int shown = level->广告生成数量();
    const int closed = std::clamp<int>(int(std::min(levelTime / pace, 1e9)), 0, std::max(0, shown));
    Advance(kChallengeOverhead / 2);
    ChallengeAttempt(level->关卡(), closed, std::min<double>(levelTime, closed * pace));
    Advance(kChallengeOverhead / 2);
  }
  HubUncover();
}

void SimPlayer::Wait(double seconds) {
  const double until = t_ + seconds;
  while (t_ < until - 1e-9) Advance(std::min(until - t_, kHubCycle));
}

// --- the full-screen ads (VideoPanel, InterstitialFullPanel, InterstitialMiniPanel)

namespace {
// The ad list's full-screen kinds and the slot each screen shows them from.
struct FullscreenKind {
  AdsType kind;
  BaseAdsType base;
  int32_t sub;
};
constexpr FullscreenKind kFullscreen[] = {
    {AdsType::激励视频, BaseAdsType::激励视频, 1}, {AdsType(606), BaseAdsType::激励视频, 1},
    {AdsType::全屏插屏, BaseAdsType::插屏, 1},     {AdsType(607), BaseAdsType::插屏, 1},
    {AdsType(603), BaseAdsType::插屏, 2},          {AdsType(608), BaseAdsType::插屏, 2},
};
}  // namespace

void SimPlayer::Videos(double seconds) {
  HubCover();
  const double until = t_ + seconds;
  std::uniform_real_distribution<double> u(0, 1);
  std::uniform_int_distribution<int> which(0, int(std::size(kFullscreen)) - 1);
  while (t_ < until - 1e-9) {
    // The player picks one of the ad list's full-screen kinds and watches one after another.
    const FullscreenKind& k = kFullscreen[size_t(which(choices_))];
    const double length = Vary(persona_.videoSeconds, 0.3);
    const bool toEnd = u(choices_) >= persona_.videoAbandon && until - t_ >= length + kVideoRewardDelay;
    if (!WatchAd(k.kind, toEnd, toEnd ? length : std::min(until - t_, length * u(choices_))))
      Advance(std::min(until - t_, 1.0));
  }
  HubUncover();
}

bool SimPlayer::WatchVideo(bool toEnd, double seconds) { return WatchAd(AdsType::激励视频, toEnd, seconds); }

bool SimPlayer::WatchAd(AdsType kind, bool toEnd, double seconds) {
  const FullscreenKind* k = nullptr;
  for (const FullscreenKind& f : kFullscreen)
    if (f.kind == kind) k = &f;
  if (!k) return false;
  // The screen's show button: a random placement of its slot.
  auto [row, ids] = Tables().广告位类型Data->GetData(int32_t(k->base), k->sub);
  if (!row || !ids || ids->empty()) return false;
  const std::string id = (*ids)[size_t(engine::Random::Range(0, int(ids->size())))];
  PlayerData& p = Record();
  const int32_t skipsBefore = p.GetActionNum(ActionEnum::累计跳过广告数量);
  Pay(Source::Video, [&] { Ads().Show(kind, id); }, &id);
  if (p.GetActionNum(ActionEnum::累计跳过广告数量) != skipsBefore) return false;  // skipped: paid at once
  Advance(seconds);
  if (k->base == BaseAdsType::插屏) {
    // An interstitial pays when it is closed, early or not; its close is not counted as a closed ad.
    Pay(Source::Video, [&] { Record().GetReward(AdReward(id, 1)); }, &id);
    return true;
  }
  // The video manager counts the close; a video left before its end pays nothing.
  Pay(Source::Video, [&] { Ads().Close(AdsType::激励视频, id, 0, 0); });
  if (!toEnd) return true;
  Advance(kVideoRewardDelay);
  Pay(Source::Video, [&] { Record().GetReward(AdReward(id, 1)); }, &id);
  return true;
}

}  // namespace game::sim
