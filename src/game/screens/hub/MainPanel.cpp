/*
 * Runs the hub around one ad slot. UiCheck drives it: true finds a channel and shows it, false
 * ends the show, and the timers, the UiChange event and the refresh button all go through it.
 * CloseAndPay is the one place where a show is ended and paid, and its callers test showing_
 * first, so one show pays once. Experience and bag events redraw the labels through UpdateExp and
 * UpdateCurrency. Listeners added in OpenPanel come off in ClosePanel; the badge and close-button
 * registrations made at init come off in OnDestroy.
 */
#include "game/screens/hub/MainPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Badge.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/NativeManager.h"
#include "game/ads/Sizi.h"
#include "game/core/AudioManager.h"
#include "game/core/BackKey.h"
#include "game/core/ButtonEx.h"
#include "game/core/EventCenter.h"
#include "game/core/MessageData.h"
#include "game/core/ResManager.h"
#include "game/core/Services.h"
#include "game/core/SharedValues.h"
#include "game/core/TimerManager.h"
#include "game/core/TimerNames.h"
#include "game/core/ToastManager.h"
#include "game/core/UIManager.h"
#include "game/core/UiSounds.h"
#include "game/data/GameDataManager.h"
#include "game/player/LocalData.h"
#include "game/player/SkillManager.h"
#include "game/screens/feel/BadgeManager.h"
#include "game/screens/feel/CountUpText.h"
#include "game/screens/hub/FirstHint.h"
#include "sdk/publisher/StorePages.h"

namespace game {
namespace {

constexpr int kChannelSearch = 100;  // ids tried at most when looking for a ready channel


}  // namespace

std::vector<ControlRow> MainPanel::Controls() {
  return {
      Control("WorkTipTxt", WorkTip),
      Control("LevelTip", LevelTip),
      Control("ExpTip", ExpTip),
      Control("HeadIcon", 头像Icon),
      Control("Head", 头像Button, Opens(EnumUIType::HeadInfoPanel, "头像")),
      Control("图鉴Button", 图鉴Button, Opens(EnumUIType::IllustratedBookPanel, "图鉴")),
      Control("成就Button", 成就Button, Opens(EnumUIType::AchievementPanel, "成就")),
      Control("任务Button", 任务Button, Opens(EnumUIType::TaskPanel, "任务")),
      Control("职业Button", 职业Button, Opens(EnumUIType::OccupationPanel, "职业")),
      Control("排行Button", 排行Button, Opens(EnumUIType::RankPanel, "排行")),
      Control("背包Button", 背包Button, Opens(EnumUIType::BackPackPanel, "背包")),
      Control("沉浸模式Button", 沉浸模式Button, Opens(EnumUIType::TiktokPanel, "沉浸模式")),
      Control("游戏模式Button", 游戏模式Button,
              [] {
                // This button opens no panel: a press is logged and answered with a refusal.
                engine::Log::Debug("游戏模式");
                ShowRefusal("12-4刚上线正在申请,暂未开启");
              }),
      Control("看广告Button", 广告Button, Opens(EnumUIType::RefusePanel, "广告")),
      Control("广告目录Button", 广告目录Button, Opens(EnumUIType::AdsPanel, "广告目录")),
      Control("挑战模式Button", 挑战模式Button, Opens(EnumUIType::CjModePanel, "挑战模式")),
      Control("设置Button", 设置Button, Opens(EnumUIType::SettingPanel, "设置")),
      Control("NextButton", RefuseBtn, [this] { Refresh(); }),
      Control("VideoButton", videoBtn, [this] { WelfareVideo(); }),
      Control("HelpBtn", helpBtn, [this] { OneKeyGetIntoQQ(); }),
      Control("VideoNode", videoBg),
      Control("ChanelText", chanelTxt),
      Control("ExpFill", expFill),
      Control("CoinText", coinText),
      Control("DiamondText", diamondText),
  };
}

// The width is the screen less both side margins and a scaled 80, centred, and the height follows
// from the ratio. With a screen of 1080, margins 0, scale 1 and ratio 2 this gives w 1000, x 40, y
// 390 and h 500.
SiziData MainPanel::VideoRect(float ratio) {
  const int32_t screen = Sizi::screenWidth();
  SiziData r;
  r.w = screen - Sizi::left - Sizi::right - Trunc(80.f / Sizi::scale);
  r.x = (screen - r.w) / 2;
  r.y = Trunc(390.f / Sizi::scale);
  r.h = Trunc(float(r.w) / ratio);
  return r;
}

void MainPanel::InitPanel() {
  UiPanel::InitPanel();
  index = 0;
  adstype = nullptr;
  adsIdList.clear();
  GameDataManager* g = Service<GameDataManager>();
  if (g && g->广告位类型Data) {
    auto [row, ids] = g->广告位类型Data->GetData(int32_t(BaseAdsType::原生), 5);
    adstype = row;
    if (ids) adsIdList = *ids;
  }
  // Without the hub's native row the hub shows no video and works otherwise.
  if (!adstype || adsIdList.empty())
    engine::Log::Error("广告位类型表没有主界面的原生广告位 (五大类型 4, 细分类型 5), 主界面不放视频");
  BindFeedback();
  if (AdsManager* adsManager = Service<AdsManager>()) adsManager->Load();
  // Worked out before the preload below because Load takes the size; Show and CloseAndPay later
  // use the same rectangle. Without a row the ratio falls back to 1.
  sizi = VideoRect(adstype ? adstype->比例() : 1.f);
  NativeManager* natives = Service<AdsManager>() ? Service<AdsManager>()->nativeM.get() : nullptr;
  if (natives) {
    // Every placement is requested up front, so that UiCheck has several channels to pick a ready
    // one from.
    for (const std::string& placement : adsIdList) natives->Load(placement, sizi.w, sizi.h);
    std::weak_ptr<bool> alive = alive_;
    natives->ListenClosedByButton(this, [this, alive](const std::string& placement) {
      if (alive.lock()) SlotClosedByButton(placement);
    });
  }
}

void MainPanel::BindFeedback() {
  // Red dots on the buttons whose screens hold something waiting; the dot sits on the icon's corner.
  if (BadgeManager* b = Service<BadgeManager>()) {
    // Earlier bindings of this panel go first, so binding again does not leave doubles.
    b->Unbind(this);
    auto bind = [&](ButtonEx* button, BadgeCause cause) {
      if (!button) return;
      if (engine::Badge* badge = engine::Badge::On(button->node())) badge->inset = {34, 14};
      b->Bind(this, cause, button->node());
    };
    bind(成就Button, BadgeCause::Achievements);
    bind(任务Button, BadgeCause::Tasks);
    bind(图鉴Button, BadgeCause::Cards);
    bind(设置Button, BadgeCause::Notices);
  }
  // The hint component is created once and then only given its targets; videoBg and 图鉴Button must
  // already be bound, as both are dereferenced.
  if (!firstHint) firstHint = node()->AddComponent<FirstHint>();
  firstHint->Bind(videoBg->node(), 图鉴Button->node());
  // This adds to the opening action set in Controls. BookOpened marks the hint done only in the
  // Card step, so a press while the backpack is still empty leaves the hint pending.
  图鉴Button->onClick.AddListener([this] {
    if (firstHint) firstHint->BookOpened();
  });
}

void MainPanel::SlotClosedByButton(const std::string& placement) {
  // The player's own close ends the show in the slot at once: it is closed and paid for the
  // seconds it stood there, once; the next covered notice or cycle finds the slot empty, and
  // the cycle, the refresh button or the hub's return brings the next channel.
  if (!showing_ || placement != id) return;
  CloseAndPay();
}

void MainPanel::OpenPanel() {
  UiPanel::OpenPanel();
  EventCenter::AddListener(EventType::ExpChange, CallBack(this, &MainPanel::UpdateExp));
  EventCenter::AddListener(EventType::BackChange, CallBack(this, &MainPanel::UpdateCurrency));
  EventCenter::AddListener(EventType::TjChange, CallBack(this, &MainPanel::UpdateCurrency));
  // The listeners above only report later changes, so the labels are drawn once by hand.
  UpdateExp();
  if (Service<BadgeManager>()) {
    Service<BadgeManager>()->CheckNotices();
    Service<BadgeManager>()->Refresh();
  }
  if (SkillManager* skillManager = Service<SkillManager>()) skillManager->CheckData();
  // The cycle timer ends shows, while the VideoStart timer below brings the first one after a
  // delay.
  StartCycle();
  EventCenter::AddListener(EventType::UiChange, CallBack(this, &MainPanel::UiCheck));
  std::weak_ptr<bool> alive = alive_;
  if (TimerManager* t = Service<TimerManager>())
    t->AddTimer(TimerNames::VideoStart, TimerDurations::VideoStart, [this, alive] {
      // Only while the hub is on top: a screen opened within these seconds keeps the hub covered.
      if (alive.lock() && OnTop()) UiCheck(true);
    });
  if (AudioManager* audioManager = Service<AudioManager>()) audioManager->Play_NewMusic(kMusic, 1, 1, true);
}

// Mirrors OpenPanel: a listener added there must be removed here, or the closed panel would go on
// receiving events. The repeating UiCheck timer ends too.
void MainPanel::ClosePanel() {
  UiPanel::ClosePanel();
  EventCenter::RemoveListener(EventType::ExpChange, CallBack(this, &MainPanel::UpdateExp));
  EventCenter::RemoveListener(EventType::BackChange, CallBack(this, &MainPanel::UpdateCurrency));
  EventCenter::RemoveListener(EventType::TjChange, CallBack(this, &MainPanel::UpdateCurrency));
  EventCenter::RemoveListener(EventType::UiChange, CallBack(this, &MainPanel::UiCheck));
  if (TimerManager* t = Service<TimerManager>()) t->Destroy(TimerNames::UiCheck);
}

void MainPanel::OnDestroy() {
  *alive_ = false;
  // BadgeManager and NativeManager hold entries under this panel's pointer, so they are dropped
  // before the base teardown.
  if (BadgeManager* badgeManager = Service<BadgeManager>()) badgeManager->Unbind(this);
  if (Service<AdsManager>() && Service<AdsManager>()->nativeM)
    Service<AdsManager>()->nativeM->ForgetClosedByButton(this);
  UiPanel::OnDestroy();
}

// Each tick ends and pays the current show first, and only then lets UIManager::CheckMainUIVideo
// decide about the slot.
void MainPanel::StartCycle() {
  std::weak_ptr<bool> alive = alive_;
  if (TimerManager* t = Service<TimerManager>())
    t->AddTimerRepeat(TimerNames::UiCheck, TimerDurations::UiCheck, [this, alive] {
      if (!alive.lock()) return;
      UiCheck(false);
      if (UIManager* uiManager = Service<UIManager>()) uiManager->CheckMainUIVideo();
    });
}

bool MainPanel::OnTop() const {
  return Service<UIManager>() && Service<UIManager>()->ShowUi() == EnumUIType::MainPanel;
}

void MainPanel::UpdateExp() {
  PlayerData* player = LocalData::playerData.get();
  GameDataManager* g = Service<GameDataManager>();
  if (!player) return;
  // Drawn before the table lookups, so the currency stays right even when the occupation has no
  // row and the method returns early.
  UpdateCurrency();
  const int32_t level = player->GetLevel();
  const 经验等级* row = g && g->经验等级Data ? g->经验等级Data->GetData(level) : nullptr;
  LevelTip->text = fmt::format("Lv.{}", level);
  const int32_t next = row ? row->到下级的经验值() : 0;
  ExpTip->text = fmt::format("{}/{}", player->ExpCur, next);
  // 150 of 200 points fill 0.75, and 250 of 200 are clamped to 1. With no next level the bar is
  // full, unlike the character sheet, where it is empty.
  expFill->SetFillAmount(next > 0 ? std::clamp(float(player->ExpCur) / float(next), 0.f, 1.f) : 1.f);
  const 职业* work = g && g->职业Data ? g->职业Data->GetData(player->worktype) : nullptr;
  if (!work) return;
  WorkTip->text = work->名称();
  if (Service<ResManager>()) 头像Icon->SetSprite(Service<ResManager>()->LoadSprite(work->头像亮()));
}

void MainPanel::Update() {
  UiPanel::Update();
  if (!currencyOwed_) return;
  // Cleared first, so one announcement costs one extra redraw and not one on every frame.
  currencyOwed_ = false;
  ShowCurrency();
}

void MainPanel::UpdateCurrency() {
  // A payment announces its experience before the items are in: read again on the next frame.
  currencyOwed_ = true;
  ShowCurrency();
}

void MainPanel::ShowCurrency() {
  PlayerData* player = LocalData::playerData.get();
  if (!player) return;
  // The backpack is keyed by the item id as decimal text, so 10020 is looked up as "10020"; an
  // item not held counts as 0.
  auto held = [player](int32_t item) -> int64_t {
    const int32_t* n = player->backpackDic.find(std::to_string(item));
    return n ? *n : 0;
  };
  if (CountUpText* c = CountUpText::On(coinText)) c->Set(held(kGold));
  if (CountUpText* c = CountUpText::On(diamondText)) c->Set(held(kDiamond));
  // The hint's step depends on whether the backpack is empty, so each currency redraw is also the
  // moment to move it from the channel to the book.
  if (firstHint) firstHint->Refresh();
}

void MainPanel::CloseAndPay() {
  // Cleared before anything else: a call that comes back into this panel during the close finds
  // the slot empty and cannot pay again.
  showing_ = false;
  AdsManager* ads = Service<AdsManager>();
  if (!ads) return;
  ads->Close(AdsType::原生, id, sizi.w, sizi.h);
  // The MainVideo timer was started together with the show. Parts of a second are dropped, so 12.9
  // pays for 12, and without a timer service the show pays for 0.
  const int32_t seconds =
      Service<TimerManager>() ? Trunc(Service<TimerManager>()->GetTimerLeft(TimerNames::MainVideo)) : 0;
  ItemMap reward = ads->Reward(id, seconds);
  if (LocalData::playerData) LocalData::playerData->AddItems(reward);
  ++paidShows;
  lastPaid = {id, seconds};
}

// Both directions can be repeated: false with an empty slot does nothing, and true with the chosen
// channel already on screen leaves it running.
void MainPanel::UiCheck(bool isTop) {
  engine::Log::Debug(fmt::format("UiCheck MainPanel isTop = {}", isTop ? "True" : "False"));
  if (!isTop) {
    // Only a native that stands in the slot is closed and paid, once per show.
    if (showing_) CloseAndPay();
    return;
  }
  if (adsIdList.empty()) return;
  AdsManager* ads = Service<AdsManager>();
  const int32_t count = int32_t(adsIdList.size());
  // Brings the index into 0..count-1 even from a negative value: with 5 ids, -1 becomes 4 and 7
  // becomes 2.
  index = ((index % count) + count) % count;
  std::string chosen;
  // The search starts at the last index and wraps: with 3 ids and index 2 not ready, the next one
  // tried is 0. The limit ends the walk when no id is ready.
  for (int tried = 0; tried < kChannelSearch; ++tried) {
    chosen = adsIdList[size_t(index)];
    // The channel on screen counts as ready: its own ad is in use, not gone.
    if ((showing_ && chosen == id) || (ads && ads->NativeIsReady(chosen))) break;
    index = (index + 1) % count;
  }
  if (showing_ && chosen == id) return;  // the same show goes on, its seconds still counting
  // The old show is settled while id and the MainVideo timer still belong to it; setting either
  // first would pay the wrong placement or the wrong time.
  if (showing_) CloseAndPay();
  id = chosen;
  if (TimerManager* t = Service<TimerManager>()) {
    // Restarted for each show, so its seconds do not include those of the previous one.
    t->Destroy(TimerNames::MainVideo);
    t->AddTimer(TimerNames::MainVideo);
  }
  chanelTxt->text = fmt::format("频道 X - {}", index);
  if (ads) ads->Show(AdsType::原生, id, sizi);
  showing_ = true;
}

void MainPanel::Refresh() {
  engine::Log::Debug("刷新");
  // Ending the show first matters: with showing_ cleared, the old channel no longer counts as
  // ready by being on screen and must have an ad ready to be picked again.
  UiCheck(false);
  UiCheck(true);
  StartCycle();
}

void MainPanel::WelfareVideo() {
  auto data = std::make_shared<MessageData>();
  data->title = "福利";
  data->ishasLeftButton = true;
  data->ishasRightButton = true;
  data->Content =
      "即将进入无限轮回福利视频(注意养号)\n注意事项1: 视频很好看(投爱)\n注意事项2: 不喜欢也得看完.(强制)\n"
      "注意事项3: 有几率获得闪耀广告(图鉴)";
  // Captures nothing, so the answer does not depend on this panel. The left button gets no action
  // of its own.
  data->RightAction = [] {
    if (UIManager* uiManager = Service<UIManager>())
      uiManager->OpenUI(EnumUIType::VideoPanel, AdsType::激励视频);
  };
  if (UIManager* uiManager = Service<UIManager>()) uiManager->OpenUI(EnumUIType::MessagePanel, data);
}

void MainPanel::OneKeyGetIntoQQ() {
  // The handler may run after this method has returned, so the link is copied into it for the log
  // line.
  const std::string link = LocalData::QQStr;
  sdk::publisher::StorePages::Get().OpenLink(link).Then(
      [link](const sdk::publisher::Task<sdk::publisher::Void>& t) {
        if (t.faulted()) engine::Log::Warning("打不开玩家群链接 " + link + " : " + t.error().message);
      });
}

bool MainPanel::OnBack() {
  BackKey::AskToQuit();
  return true;
}

}  // namespace game
