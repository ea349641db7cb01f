/*
 * Runs a timed attempt at closing banner ads and turns the number closed into stars. UpdateData()
 * draws the level's banners, StartGame() asks for confirmation, and BeginAttempt() starts the
 * timer and shows them. AdsEnd() then counts closings until End() takes down the rest and opens
 * the result. running_ marks an attempt in progress and decides which controls ShowProgress()
 * displays. The banners are drawn once per UpdateData(), so a repeated attempt on the same data
 * shows the same ones.
 */
#include "game/screens/modes/GamePanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/Sizi.h"
#include "game/core/ButtonEx.h"
#include "game/core/EventCenter.h"
#include "game/core/MessageData.h"
#include "game/core/Services.h"
#include "game/core/TimerManager.h"
#include "game/core/TimerNames.h"
#include "game/core/UIManager.h"
#include "game/core/Utils.h"
#include "game/data/AdCatalogueManagers.h"
#include "game/data/GameDataManager.h"
#include "game/player/HurdleManager.h"
#include "game/player/LocalData.h"
#include "game/screens/modes/ModesSupport.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerAd.h"
#include "sdk/ads/BannerView.h"

namespace game {

std::vector<ControlRow> GamePanel::Controls() {
  return {
      Control("backButton", back_btn, [this] { Leave(); }),
      Control("StartButton", start_btn, [this] { StartGame(); }),
      Control("EndButton", end_btn,
              [this] {
                engine::Log::Debug("结束游戏");
                // The timer would otherwise still be counting after the attempt is over, and could
                // end a later one.
                if (TimerManager* t = Service<TimerManager>()) t->Destroy(TimerNames::GameTime);
                End();
              }),
      Control("Time", timeTxt),
      Control("LevelName", level_txt_),
      Control("Goal", goal_txt_),
      Control("ClosedCount", closed_txt_),
      Control("Explain", explain_txt_),
      Control("GoalStars", goal_stars_txt_),
      Control("GoalCard", goal_card_),
  };
}

void GamePanel::InitPanel() { UiPanelOf<HurdleData>::InitPanel(); }

void GamePanel::OpenPanel() {
  UiPanelOf<HurdleData>::OpenPanel();
  // Paired with the RemoveListener() in ClosePanel(); both must name the same event and method.
  EventCenter::AddListener(EventType::AdsClose, CallBack(this, &GamePanel::AdsEnd));
  running_ = false;
  CloseNum = 0;
  ShowProgress();
}

void GamePanel::ClosePanel() {
  UiPanelOf<HurdleData>::ClosePanel();
  // The timer and the listener go before End(), so neither a timeout nor an AdsClose event reaches
  // this panel while it takes its banners down. With no attempt running, End() returns at once and
  // no result is shown.
  if (TimerManager* t = Service<TimerManager>()) t->Destroy(TimerNames::GameTime);
  EventCenter::RemoveListener(EventType::AdsClose, CallBack(this, &GamePanel::AdsEnd));
  End();
}

void GamePanel::UpdateData(const HurdleData& d) {
  if (timeTxt) timeTxt->text.clear();
  // Stored before the draw, because GetRandomBanner() reads the level number from data for its
  // error message. A null hurdle asks for 0 banners and leaves the list empty.
  data = d;
  广告List = GetRandomBanner(d.hurdle ? d.hurdle->广告生成数量() : 0);
  if (level_txt_) level_txt_->text = d.hurdle ? d.hurdle->名字() : "";
  if (explain_txt_) explain_txt_->text = d.hurdle ? d.hurdle->解释() : "";
  if (goal_txt_ && d.hurdle)
    goal_txt_->text = fmt::format("关闭 {} 个广告\n关闭 {} 个广告\n关闭 {} 个广告", d.hurdle->一星数量(),
                                  d.hurdle->二星数量(), d.hurdle->三星数量());
  if (goal_stars_txt_) goal_stars_txt_->text = "★\n★★\n★★★";
  ShowProgress();
}

// Draws without replacement: each pick is moved out of the pool and erased, so no pool entry is
// used twice. With 5 placements and num 3, the picks come from 5, then 4, then 3 entries.
std::vector<std::string> GamePanel::GetRandomBanner(int num) {
  std::vector<std::string> pool;
  GameDataManager* g = Service<GameDataManager>();
  // Asked through the table's own lookups, which build its indexes on first use: the challenge
  // may be opened before anything else has read the ad slots.
  if (g && g->广告位类型Data)
    for (const auto& [subType, slot] : g->广告位类型Data->GetTypeList(int32_t(BaseAdsType::Banner))) {
      const Excel_广告位类型_DataManager::Placements placements = g->广告位类型Data->Get广告位类型List(slot);
      pool.insert(pool.end(), placements.begin(), placements.end());
    }
  // The loop below needs a non-empty pool at every draw. With 12 asked for and 8 available, num
  // becomes 8 and the mismatch is logged.
  if (num > int(pool.size())) {
    engine::Log::Error(fmt::format("第 {} 关的广告生成数量 {} 超过横幅广告位数量 {}, 只放 {} 个",
                                   data.hurdle ? data.hurdle->关卡() : 0, num, pool.size(), pool.size()));
    num = int(pool.size());
  }
  std::vector<std::string> result;
  for (int i = 0; i < num; ++i) {
    auto at = pool.begin() + Utils::GetR(0, int(pool.size()));
    result.push_back(std::move(*at));
    pool.erase(at);
  }
  return result;
}

void GamePanel::StartGame() {
  engine::Log::Debug("开始游戏");
  auto message = std::make_shared<MessageData>();
  message->ishasLeftButton = true;
  message->ishasRightButton = true;
  message->Content = "游戏开始 选择 [ 不感兴趣 ] 尽可能多的关闭广告";
  // Nothing of the attempt changes before this action runs; declining the dialog leaves the goal
  // card and start button as they were.
  message->RightAction = [this] { BeginAttempt(); };
  if (UIManager* uiManager = Service<UIManager>()) uiManager->OpenUI(EnumUIType::MessagePanel, message);
}

void GamePanel::BeginAttempt() {
  // The count and the set are emptied before the banners appear, so closings from an earlier
  // attempt carry nothing into this one.
  CloseNum = 0;
  closedInAttempt_.clear();
  running_ = true;
  if (TimerManager* t = Service<TimerManager>())
    t->AddTimer(TimerNames::GameTime, float(data.hurdle ? data.hurdle->时间() : 0), [this] { End(); });
  ShowRandom();
  ShowProgress();
}

void GamePanel::ShowRandom() {
  // Also keeps the division by the list size below from dividing by zero.
  if (广告List.empty()) return;
  GameDataManager* g = Service<GameDataManager>();
  const int H = modes::ScreenHeight();
  // Integer height of one slice. With a height of 1280, top 180, bottom 100 and 4 banners, step is
  // 1000 / 4 = 250 and the banners start at 180, 430, 680 and 930. A placement without a slot row
  // is skipped and its slice stays empty.
  const int step = (H - Sizi::bottom - Sizi::top) / int(广告List.size());
  const int W = Sizi::screenWidth() - Sizi::left - Sizi::right;
  for (size_t i = 0; i < 广告List.size(); ++i) {
    const std::string& id = 广告List[i];
    const 广告位类型* slot = g && g->广告位类型Data ? g->广告位类型Data->GetTypeData(id) : nullptr;
    if (!slot) continue;
    modes::ShowAd(AdsType::Banner, id,
                  SiziData{Sizi::left, Sizi::top + int(i) * step, W, Sizi::BannerHeight(*slot)});
  }
  KeepSliceOrder();
}

void GamePanel::KeepSliceOrder() {
  sdk::ads::AdNetwork* net = sdk::ads::AdNetwork::Current();
  if (!net) return;
  std::vector<sdk::ads::BannerView*> views;
  // Placements that have no view at the moment are left out; a later call from Update() picks them
  // up.
  for (const std::string& id : 广告List)
    if (sdk::ads::BannerView* v = net->banner().ViewOf(id)) views.push_back(v);
  // A banner whose ad arrives late opens over every banner drawn before it; laid again in the
  // order of the slices, each lies over the one above it only, so a pass down the screen closes
  // them all.
  int last = -1;
  // Sibling indexes must rise strictly along the list. Indexes 3, 5, 4 fail at the third view, and
  // moving each view to the end in list order then restores the sequence. This runs every frame of
  // an attempt, so views already in order are left untouched.
  bool inOrder = true;
  for (sdk::ads::BannerView* v : views) {
    const int at = v->node()->GetSiblingIndex();
    inOrder = inOrder && at > last;
    last = at;
  }
  if (inOrder) return;
  for (sdk::ads::BannerView* v : views) v->node()->SetAsLastSibling();
}

void GamePanel::AdsEnd(std::string id) {
  // The event also arrives for ads that are not part of this level; those must not count.
  if (std::find(广告List.begin(), 广告List.end(), id) == 广告List.end()) return;
  ++CloseNum;
  if (running_) closedInAttempt_.insert(id);
  ShowProgress();
}

void GamePanel::End() {
  if (!running_) return;
  // Cleared before anything else, so a second call, such as the panel closing after the timer ran
  // out, returns at the test above.
  running_ = false;
  GameDataManager* g = Service<GameDataManager>();
  const int W = Sizi::screenWidth() - Sizi::left - Sizi::right;
  for (const std::string& id : 广告List) {
    if (closedInAttempt_.count(id)) continue;
    const 广告位类型* slot = g && g->广告位类型Data ? g->广告位类型Data->GetTypeData(id) : nullptr;
    if (slot) modes::CloseAd(AdsType::Banner, id, W, Sizi::BannerHeightAfterClose(*slot));
  }
  const int level = data.hurdle ? data.hurdle->关卡() : 0;
  const int stars = HurdleManager::GetState(level, CloseNum);
  auto message = std::make_shared<MessageData>();
  message->ishasRightButton = true;
  message->Content = fmt::format("游戏结束 本轮共成功关闭广告{}次\n达到 {} 星 条件", CloseNum, stars);
  // Copied and reset here, so that the next attempt does not inherit it. The action below captures
  // only values and not the panel, because it may run after the panel has been closed by
  // OpenUICloseOthers().
  const bool leave = leaving_;
  leaving_ = false;
  message->RightAction = [level, stars, leave] {
    // Leaving, the hub comes first: the stars' reward screen then opens over it.
    if (leave && Service<UIManager>()) Service<UIManager>()->OpenUICloseOthers(EnumUIType::MainPanel);
    if (LocalData::playerData) LocalData::playerData->ChangeStar(level, stars);
  };
  ShowProgress();
  if (UIManager* uiManager = Service<UIManager>()) uiManager->OpenUI(EnumUIType::MessagePanel, message);
}

std::string GamePanel::CountdownText(int s) {
  return s <= 9 ? fmt::format("倒计时: 00:00:0{}", s) : fmt::format("倒计时: 00:00:{}", s);
}

void GamePanel::Update() {
  if (timeTxt) timeTxt->text = CountdownText(modes::Seconds(TimerNames::GameTime));
  // Repeated each frame because a banner can open at any moment of the attempt.
  if (running_) KeepSliceOrder();
}

// Asking does not end the attempt or stop its timer here. If End() has already run when the player
// confirms, Leave() finds running_ false and goes straight to the hub.
bool GamePanel::OnBack() {
  if (!running_) return UiPanelOf<HurdleData>::OnBack();
  // Escape in the middle of an attempt asks first, as the hub asks before quitting.
  auto message = std::make_shared<MessageData>();
  message->Content = kLeaveQuestion;
  message->ishasLeftButton = true;
  message->ishasRightButton = true;
  message->leftBtnName = "继续挑战";
  message->rightBtnName = "离开";
  // The result opens a frame later: a dialog opened from a dialog's own button would be closed by
  // that button's closing step.
  message->RightAction = [this] { Invoke(0.f, [this] { Leave(); }); };
  if (UIManager* uiManager = Service<UIManager>()) uiManager->OpenUI(EnumUIType::MessagePanel, message);
  return true;
}

void GamePanel::Leave() {
  if (!running_) {
    if (UIManager* uiManager = Service<UIManager>()) uiManager->OpenUICloseOthers(EnumUIType::MainPanel);
    return;
  }
  // A running attempt ends here, its result shown over the level's own screen; acknowledging it
  // records the stars and goes back to the hub.
  leaving_ = true;
  if (TimerManager* t = Service<TimerManager>()) t->Destroy(TimerNames::GameTime);
  End();
}

// Derives the visible controls from running_ and the counter from CloseNum and the list, so it has
// to be called after any of them changes. Two closed out of five reads "已关闭 2 / 5".
void GamePanel::ShowProgress() {
  // The goal card and its start button stand between attempts; the banners have the screen during one.
  if (goal_card_) goal_card_->SetActive(!running_);
  if (start_btn) start_btn->node()->SetActive(!running_);
  if (end_btn) end_btn->node()->SetActive(running_);
  if (closed_txt_) closed_txt_->text = fmt::format("已关闭 {} / {}", CloseNum, 广告List.size());
}

}  // namespace game
