/*
 * Routes each show and close of an ad to the manager of its format, decides whether a video or
 * interstitial is skipped, and works out what a placement pays. Awake sets the hooks, Init starts
 * the SDK and creates the format managers, Load then has them load, and OnDestroy undoes the hooks
 * and drops the managers. A skipped ad goes from Show through IsCanSkip to Skip, which pays what
 * Reward collects. Skill values shape both the skip chances and the amounts. Services and player
 * data are looked up at each use, and the code has a fallback where one is absent.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/ads/AdCover.h"
#include "game/ads/AdsID.h"
#include "game/ads/BannerManager.h"
#include "game/ads/GetLocationListener.h"
#include "game/ads/InterstitialManager.h"
#include "game/ads/NativeManager.h"
#include "game/ads/Sizi.h"
#include "game/ads/VideoManager.h"
#include "game/core/BackKey.h"
#include "game/core/EventCenter.h"
#include "game/core/Services.h"
#include "game/core/SharedValues.h"
#include "game/core/TimerManager.h"
#include "game/core/TimerNames.h"
#include "game/core/ToastManager.h"
#include "game/core/Utils.h"
#include "game/data/GameDataManager.h"
#include "game/player/ActionEnum.h"
#include "game/player/LocalData.h"
#include "sdk/ads/AdNetwork.h"

namespace game {

AdsManager* AdsManager::ins = nullptr;

namespace {
constexpr int32_t kTimePool = 2;

void Toast(const char* text) {
  if (ToastManager* toastManager = Service<ToastManager>()) toastManager->Show(text);
}

// Truncation toward zero into 32 bits; amounts beyond the range stop at its ends.
int32_t TruncAmount(float v) {
  // NaN fails both comparisons below, and converting it to an integer is undefined behaviour, so
  // it is taken out first.
  if (std::isnan(v)) return 0;
  // The bound is 2^31, which a float holds exactly; INT32_MAX itself would round up to it.
  if (v >= 2147483648.f) return INT32_MAX;
  if (v <= -2147483648.f) return INT32_MIN;
  return int32_t(v);
}

// One more on an action counter.
void Count(ActionEnum action) { EventCenter::Broadcast(EventType::ActionChange, action, 1, false); }

}  // namespace

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

void AdsManager::Awake() {
  ins = this;
  if (engine::Engine* e = TheEngine()) Sizi::Init(e->screenSize().x);
  EventCenter::AddListener(EventType::UiChange, CallBack(&CoverAdsUnderTopPanel));
  BackKey::fullscreenAdShown = &FullscreenAdShown;
}

void AdsManager::OnDestroy() {
  EventCenter::RemoveListener(EventType::UiChange, CallBack(&CoverAdsUnderTopPanel));
  // The hook and ins are cleared only by the manager that ins points to, so destroying an older
  // one leaves its successor's in place.
  if (ins == this) BackKey::fullscreenAdShown = nullptr;
  // The format managers stop listening to the SDK with them.
  interstitialM.reset();
  bannerM.reset();
  nativeM.reset();
  videoM.reset();
  if (ins == this) ins = nullptr;
}

// Without loaded skill data the default-constructed values apply, so callers need no null test.
const SkillContent& AdsManager::Skills() {
  static const SkillContent startValues;
  return LocalData::skillContent ? *LocalData::skillContent : startValues;
}

// --- start-up and loading

void AdsManager::Init() {
  if (initialised_) {
    engine::Log::Debug("AdsManager.Init 已完成, 不再重复");
    return;
  }
  // Set before the work starts and not cleared in OnDestroy: one object initialises the SDK once.
  initialised_ = true;
  sdk::ads::AdNetwork& net = sdk::ads::AdNetwork::Get();
  net.SetChannel(Chanel);
  net.SetLogDebug(true);
  net.GetUserLocation(std::make_shared<GetLocationListener>());
  // Must come before InitSdk, which is handed the two values this reads.
  AdsID::LoadSettings();
  net.InitSdk(AdsID::app_id_android, AdsID::app_key);

  interstitialM = std::make_unique<InterstitialManager>();
  interstitialM->AddEvent();
  bannerM = std::make_unique<BannerManager>();
  bannerM->AddEvent();
  nativeM = std::make_unique<NativeManager>();
  nativeM->AddEvent();
  videoM = std::make_unique<VideoManager>();
  videoM->AddEvent();
}

void AdsManager::Load() {
  if (!initialised_) {
    engine::Log::Error("AdsManager.Load: 广告系统尚未 Init, 不加载广告位");
    return;
  }
  interstitialM->Load();
  bannerM->Load();
  nativeM->Load();
  videoM->Load();
}

bool AdsManager::NativeIsReady(const std::string& id) { return nativeM && nativeM->IsReady(id); }

// --- showing, skipping, closing

void AdsManager::PayFirstShow(AdsType type) {
  // adsFirst in the player data lists the kinds already paid, so each kind pays its first-show
  // reward once per player.
  PlayerData* player = LocalData::playerData.get();
  GameDataManager* g = Service<GameDataManager>();
  if (!player || !g || !g->广告类型Data) return;
  auto& firsts = player->adsFirst;
  if (std::find(firsts.begin(), firsts.end(), int32_t(type)) != firsts.end()) return;
  auto [row, slots] = g->广告类型Data->GetData(int32_t(type));
  if (!row) {
    engine::Log::Error("广告类型表没有 " + std::to_string(int32_t(type)) + " 这一行, 不发首次奖励");
    return;
  }
  ItemMap items;
  try {
    items = Utils::StrToNumDic(row->首次奖励());
  } catch (const std::exception& e) {
    engine::Log::Error("广告类型 " + std::to_string(int32_t(type)) + " 的首次奖励无法读取: " + e.what());
    return;
  }
  // The kind is marked only after its row was found and its reward parsed. With a bad table entry
  // it stays unmarked and is tried again at the next show.
  firsts.push_back(int32_t(type));
  player->AddItems(items);
}

void AdsManager::Show(AdsType type, const std::string& id, std::optional<SiziData> data) {
  // Comes before the skip decision, so a skipped ad still earns its first-show reward.
  PayFirstShow(type);
  if (IsVideoKind(type)) {
    if (IsCanSkip())
      Skip(id);
    else if (videoM)
      videoM->Show(id);
  } else if (IsInterstitialKind(type)) {
    if (IsCanSkip())
      Skip(id);
    else if (interstitialM)
      interstitialM->Show(id);
  } else if (IsNativeKind(type)) {
    // Without a rectangle the template keeps its default frame, while a banner below gets an
    // all-zero one. Natives and banners do not pass through the skip roll.
    NativeData nativeData;
    if (data) {
      nativeData.parentProperty.x = data->x;
      nativeData.parentProperty.y = data->y;
      nativeData.parentProperty.width = data->w;
      nativeData.parentProperty.height = data->h;
    }
    if (nativeM) nativeM->Show(id, nativeData);
  } else if (IsBannerKind(type)) {
    if (bannerM) bannerM->Show(id, data.value_or(SiziData{}));
  }
  Count(ActionEnum::累计看广告总数量);
}

bool AdsManager::IsCanSkip() {
  // Drawn before the timers are looked at, so each call uses one random number whichever branch it
  // takes. The call is no plain query: it shows toasts and can add timers. A running SkipAd30s
  // wins over NoSkipAd30s, and both win over the chances.
  const int r = engine::Random::Range(0, 100);
  TimerManager* timers = Service<TimerManager>();
  if (timers && timers->GetTimerLeft(TimerNames::SkipAd30s) > 0) {
    Toast("< 30秒跳过广告 > 激活 跳过广告");
    return true;
  }
  if (timers && timers->GetTimerLeft(TimerNames::NoSkipAd30s) > 0) {
    Toast("< 30秒不可跳过广告 > 激活 禁止跳过广告");
    // The callback is empty because only the time left on the timer is read.
    timers->AddTimer(TimerNames::NoSkipAd30s, TimerDurations::NoSkipAd30s, [] {});
    return false;
  }
  const SkillContent& skills = Skills();
  // A chance of 0.25 gives 25, so r from 0 to 24 skips and 25 does not.
  if (skills.广告跳过概率 * 100.f > float(r)) {
    Toast("< 广告跳过概率 > 激活 跳过广告");
    return true;
  }
  // Both chances are held against the same r, so they do not add up: with 0.25 above and 0.5 here,
  // r from 25 to 49 lands here, and r below 50 skips in total. Only this branch adds the SkipAd30s
  // timer that lets later ads skip without a roll.
  if (skills.跳过广告概率 * 100.f > float(r)) {
    Toast("< 跳过广告概率 > 激活 跳过广告");
    if (timers) timers->AddTimer(TimerNames::SkipAd30s, TimerDurations::SkipAd30s, [] {});
    return true;
  }
  return false;
}

void AdsManager::Skip(const std::string& id) {
  // A skip counts as one second, so a time pool needing 30 seconds pays 1 / 30 = 0 times, while
  // other pools pay once.
  ItemMap reward = Reward(id, 1);
  if (LocalData::playerData) LocalData::playerData->GetReward(reward);
  Count(ActionEnum::累计跳过广告数量);
}

void AdsManager::Close(AdsType type, const std::string& id, int32_t w, int32_t h) {
  if (IsBannerKind(type)) {
    if (bannerM) bannerM->Delete(id, w, h);
  } else if (IsNativeKind(type)) {
    if (nativeM) nativeM->Delete(id, w, h);
  }
  // Videos and interstitials have nothing deleted here, yet their close is counted too.
  Count(ActionEnum::累计关闭广告数量);
}

// --- rewards

int32_t AdsManager::PoolMultiplier(const 掉落池子& pool, int32_t time) {
  // Time pools pay once per full 需要时长: 65 seconds at 30 each gives 2. Other pools pay once
  // whatever the time.
  if (pool.类型() != kTimePool) return 1;
  if (pool.需要时长() == 0) return 0;
  // The division runs in 64 bits because INT32_MIN / -1 overflows 32; the clamp brings the result
  // back into range.
  return int32_t(std::clamp<int64_t>(int64_t(time) / int64_t(pool.需要时长()), INT32_MIN, INT32_MAX));
}

ItemMap AdsManager::Reward(const std::string& id, int32_t time) {
  ItemMap out;
  GameDataManager* g = Service<GameDataManager>();
  if (!g || !g->广告位类型Data) return out;
  const 广告位类型* slot = g->广告位类型Data->GetTypeData(id);
  if (!slot) {
    engine::Log::Error("Reward: 广告位 " + id + " 不属于任何广告位类型, 没有奖励");
    return out;
  }
  // Fixed drops first, pool 1 then pool 2; only the pools that paid them draw afterwards.
  const 掉落池子* taking[2] = {nullptr, nullptr};
  int n = 0;
  for (int32_t poolId : {slot->掉落池1(), slot->掉落池2()}) {
    std::pair<const 掉落池子*, const ItemMap*> pool;
    try {
      pool = drops_.Pool(*g, poolId);
    } catch (const std::exception& e) {
      engine::Log::Error("Reward: 掉落池 " + std::to_string(poolId) +
                         " 的固定掉落无法读取, 不参与奖励: " + e.what());
      // An unreadable pool is passed over alone; the slot's other pool still pays.
      continue;
    }
    if (!pool.first || pool.second->empty()) continue;
    AddItems(*pool.second, out, PoolMultiplier(*pool.first, time));
    // A time pool with multiplier 0 is taken as well. Its draws still use random numbers, but
    // AddItems then adds nothing.
    taking[n++] = pool.first;
  }
  for (int i = 0; i < n; ++i) {
    const 掉落池子& pool = *taking[i];
    const int32_t m = PoolMultiplier(pool, time);
    for (int32_t draw = 0; draw < pool.随机数量(); ++draw) {
      const int32_t k = engine::Random::Range(0, 10000);
      try {
        AddItems(drops_.Draw(*g, pool.id(), k), out, m);
      } catch (const std::exception& e) {
        engine::Log::Error("Reward: 掉落池 " + std::to_string(pool.id()) + " 抽到 " + std::to_string(k) +
                           " 的道具无法读取: " + e.what());
      }
    }
  }
  return out;
}

void AdsManager::AddItems(const ItemMap& items, ItemMap& out, int32_t 倍率) {
  if (倍率 < 1) return;
  const SkillContent& skills = Skills();
  // Each pass rolls its doubling anew and adds the flat bonus again, so a multiplier of 3 is three
  // separate payouts and not one amount times three.
  for (int32_t pass = 0; pass < 倍率; ++pass) {
    for (const auto& [key, count] : items) {
      float v = float(count);
      if (key == kExperienceItem || key == 10020 || key == 10030) v = (1.f + skills.经验加成) * v;
      // The flat amount comes after the percentage and before the doubling: a count of 10 with
      // 经验加成 0.5 and 物品掉落数量 2 becomes 15, then 17, and 34 when doubled.
      v = v + skills.物品掉落数量;
      const int d = engine::Random::Range(0, 100);
      if (skills.看广告翻倍概率 * 100.f > float(d)) v = v * 2.f;
      // Fractions are cut once, after the doubling: 10.5 doubled gives 21, where cutting first
      // would give 20.
      const int32_t n = TruncAmount(v);
      if (int* held = out.find(key))
        *held = SaturatingAdd(*held, n);
      else
        out.insert(key, n);
    }
  }
}

}  // namespace game
