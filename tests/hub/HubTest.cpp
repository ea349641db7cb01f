// The main hub and its video slot, in the game as it boots over the shipped tables, with an ad
// network that loads at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/NativeManager.h"
#include "game/ads/Sizi.h"
#include "game/core/AudioManager.h"
#include "game/core/ToastManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/player/LocalData.h"
#include "game/player/RewardData.h"
#include "game/screens/hub/MainPanel.h"
#include "sdk/publisher/StorePages.h"
#include "support/GameHarness.h"

using namespace game;

namespace {

testsupport::HarnessOptions InstantAds(engine::Vec2i screen = {1080, 1920}) {
  testsupport::HarnessOptions o;
  o.screen = screen;
  o.settings = {{"ads.latency_min", "0"}, {"ads.latency_max", "0"}, {"ads.fill_rate", "1"}};
  return o;
}

class Hub : public ::testing::Test {
 protected:
  void SetUp() override { Boot(InstantAds()); }
  void TearDown() override {
    game_.reset();
    LocalData::playerData.reset();
  }
  void Boot(testsupport::HarnessOptions options) {
    game_ = std::make_unique<testsupport::GameHarness>(std::move(options));
    game_->Frames(3);
    LocalData::playerData = std::make_unique<PlayerData>();
    record().worktype = 2004;
    AdsManager::ins->Init();
  }
  // Loads every placement and waits for them, as a hub opened a second time finds them.
  void Preload() {
    AdsManager::ins->Load();
    ASSERT_TRUE(game().Run("ads-ready\n"));
  }
  void OpenHub() {
    UIManager::Instance->OpenUI(EnumUIType::MainPanel);
    game().Frames(3);
    ASSERT_NE(Panel(), nullptr);
  }
  MainPanel* Panel() {
    auto& shown = UIManager::Instance->ShowUiList;
    auto it = shown.find(EnumUIType::MainPanel);
    return it == shown.end() ? nullptr : dynamic_cast<MainPanel*>(it->second);
  }
  int Counter(int code) {
    const int32_t* n = record().actionDic.find(std::to_string(code));
    return n ? *n : 0;
  }
  int Watched() { return Counter(5001); }
  int Closed() { return Counter(5002); }
  size_t LogCount(const std::string& fragment) {
    auto lines = game().LogLines();
    return size_t(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
  }
  void Cover(EnumUIType ui) {
    UIManager::Instance->OpenUI(ui, ItemData{EnumUIType::none, nullptr, false, 10020, 1, 0});
    game().Frames(3);
  }
  testsupport::GameHarness& game() { return *game_; }
  PlayerData& record() { return *LocalData::playerData; }

 private:
  std::unique_ptr<testsupport::GameHarness> game_;
};

// --- the rectangle and the slot's row

TEST(MainVideoRect, FollowsTheScreenWidth) {
  struct Case {
    int screen;
    SiziData want;
  };
  // The hub's slot is 44302, ratio 1.3.
  const Case cases[] = {{1080, {65, 390, 950, 730}}, {720, {42, 260, 635, 488}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Sizi::Init(c.screen);
    SiziData r = MainPanel::VideoRect(1.3f);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.w, c.want.w);
    EXPECT_EQ(r.h, c.want.h);
  }
  Sizi::Init(1080);
}

TEST_F(Hub, BuildsOnTheNativeSlotOfSubType5) {
  OpenHub();
  ASSERT_NE(Panel()->adstype, nullptr);
  EXPECT_EQ(Panel()->adstype->id(), 44302);
  EXPECT_EQ(Panel()->adsIdList.size(), 6u);
  EXPECT_EQ(Panel()->sizi.w, 950);
  EXPECT_EQ(Panel()->sizi.h, 730);
}

// --- one show, paid once

TEST_F(Hub, FirstOpeningShowsAtOnceAndTheRepeatKeepsThatShow) {
  Preload();
  OpenHub();
  const std::string first = Panel()->adsIdList[0];
  EXPECT_TRUE(game().Run("expect-text ChanelText \"频道 X - 0\"\nexpect-ad-shown " + first + "\n"));
  EXPECT_EQ(Panel()->id, first);
  EXPECT_EQ(Watched(), 1);
  EXPECT_EQ(LogCount("UiCheck MainPanel isTop = True"), 1u);

  game().Wait(3.2);  // "VideoStart" asks again: the channel on screen stays, its seconds still counting
  EXPECT_EQ(LogCount("UiCheck MainPanel isTop = True"), 2u);
  EXPECT_EQ(Watched(), 1);
  EXPECT_EQ(Closed(), 0);
  EXPECT_EQ(Panel()->paidShows, 0);
  EXPECT_TRUE(game().Run("expect-ad-shown " + first + "\n"));

  game().Wait(2);
  Cover(EnumUIType::ItemInfoPanel);
  EXPECT_EQ(Panel()->paidShows, 1);
  EXPECT_EQ(Panel()->lastPaid.id, first);
  EXPECT_EQ(Panel()->lastPaid.time, 5) << "the seconds since the one show, the repeat included";
}

TEST_F(Hub, CoveredAgainPaysNothingMoreAndUncoveringShowsTheNextReadyChannel) {
  Preload();
  OpenHub();
  game().Wait(4);
  Cover(EnumUIType::ItemInfoPanel);
  ASSERT_EQ(Panel()->paidShows, 1);
  EXPECT_EQ(Panel()->lastPaid.time, 4);
  EXPECT_EQ(Closed(), 1);
  EXPECT_FALSE(Panel()->slotShowing());
  EXPECT_TRUE(game().Run("expect-ad-hidden " + Panel()->adsIdList[0] + "\n"));

  // Another screen opened and closed on top, and the 50-second cycle, all while covered.
  Cover(EnumUIType::RewardPanel);
  UIManager::Instance->CloseUI(EnumUIType::RewardPanel);
  game().Frames(2);
  game().Wait(51);
  EXPECT_GE(LogCount("UiCheck MainPanel isTop = False"), 4u);
  EXPECT_EQ(Panel()->paidShows, 1);
  EXPECT_EQ(Closed(), 1);
  EXPECT_EQ(Watched(), 1);

  UIManager::Instance->CloseUI(EnumUIType::ItemInfoPanel);
  game().Frames(2);
  EXPECT_TRUE(Panel()->slotShowing());
  EXPECT_EQ(Watched(), 2);
  EXPECT_EQ(Panel()->index, 0) << "the first channel was loaded again meanwhile";
}

// The player closes the main video with its own ×: the show ends there, closed and paid once
// for the seconds it stood in the slot. Neither the next covered notice nor the cycle closes or
// pays it again; the cycle brings the next channel.
TEST_F(Hub, ThePlayersOwnCloseEndsTheShowAtOnceAndIsPaidOnce) {
  Preload();
  OpenHub();
  const std::string first = Panel()->id;
  game().Wait(7);
  const int closedBefore = Closed();
  ASSERT_TRUE(game().Run("ad close " + first + "\nframes 2\nexpect-ad-hidden " + first + "\n"));
  EXPECT_FALSE(Panel()->slotShowing());
  EXPECT_EQ(Panel()->paidShows, 1);
  EXPECT_EQ(Panel()->lastPaid.id, first);
  EXPECT_EQ(Panel()->lastPaid.time, 7);
  EXPECT_EQ(Closed(), closedBefore + 1);

  // Covered, uncovered, covered again and a whole cycle later: nothing more for that show.
  game().Wait(5);
  Cover(EnumUIType::ItemInfoPanel);
  UIManager::Instance->CloseUI(EnumUIType::ItemInfoPanel);
  game().Frames(2);
  EXPECT_TRUE(Panel()->slotShowing()) << "the hub's return brings the next channel";
  EXPECT_EQ(Panel()->paidShows, 1);
  EXPECT_EQ(Closed(), closedBefore + 1);

  const std::string second = Panel()->id;
  game().Wait(3);
  ASSERT_TRUE(game().Run("ad close " + second + "\nframes 2\n"));
  EXPECT_EQ(Panel()->paidShows, 2);
  EXPECT_EQ(Panel()->lastPaid.time, 3);
  game().Wait(50);  // the cycle: the empty slot pays nothing and the next channel comes up
  EXPECT_EQ(Panel()->paidShows, 2);
  EXPECT_EQ(Closed(), closedBefore + 2);
  EXPECT_TRUE(Panel()->slotShowing());
}

TEST_F(Hub, WithNothingReadyTheSearchTriesAHundredIdsAndShowsTheLast) {
  // Nothing has loaded when the hub opens the first time.
  OpenHub();
  MainPanel& hub = *Panel();
  // 100 tries over 6 ids from 0: the last tried is 99 % 6 = 3, and the index one past it.
  EXPECT_EQ(hub.index, 4);
  EXPECT_EQ(hub.id, hub.adsIdList[3]);
  EXPECT_TRUE(game().Run("expect-text ChanelText \"频道 X - 4\"\n"));

  Cover(EnumUIType::ItemInfoPanel);
  // Covered, the slot is empty; make every placement unready again and search from 4.
  AdsManager::ins->nativeM.reset();
  hub.UiCheck(true);
  EXPECT_EQ(hub.index, (4 + 100) % 6);
  EXPECT_EQ(hub.id, hub.adsIdList[(4 + 99) % 6]);
}

TEST_F(Hub, RefreshPaysShowsAgainAndRestartsTheFiftySecondCycle) {
  Preload();
  OpenHub();
  game().Wait(30);
  ASSERT_EQ(Panel()->paidShows, 0);
  ASSERT_TRUE(game().Tap("NextButton"));
  game().Frames(2);
  EXPECT_TRUE(game().LogContains("刷新"));
  EXPECT_EQ(Panel()->paidShows, 1);
  EXPECT_EQ(Panel()->lastPaid.time, 30);
  EXPECT_TRUE(Panel()->slotShowing());
  EXPECT_EQ(Watched(), 2);

  game().Wait(30);  // 60 s after opening: the cycle of the opening would have run out by now
  EXPECT_EQ(Panel()->paidShows, 1);
  game().Wait(21);  // 51 s after the refresh
  EXPECT_EQ(Panel()->paidShows, 2);
  EXPECT_EQ(Panel()->lastPaid.time, 50);
  EXPECT_TRUE(Panel()->slotShowing()) << "the broadcast after the cycle starts the next show";
}

TEST_F(Hub, WithoutTheNativeRowThereIsNoVideoAndTheHubStillWorks) {
  auto& slots = *GameDataManager::ins->广告位类型Data;
  ASSERT_NE(slots.GetData(4, 5).first, nullptr);  // the indexes are built on first use
  auto* natives = slots.五大类内容Dic->find(4);
  ASSERT_NE(natives, nullptr);
  ASSERT_TRUE(natives->erase(5));
  OpenHub();
  game().Wait(4);
  EXPECT_EQ(LogCount("主界面不放视频"), 1u);
  EXPECT_FALSE(Panel()->slotShowing());
  EXPECT_EQ(Watched(), 0);
  EXPECT_FALSE(game().LogContains("Developer show native"));
  ASSERT_TRUE(game().Tap("背包Button"));
  game().Frames(3);
  EXPECT_TRUE(game().Run("expect-top BackPackPanel\n"));
}

// --- the top bar and the buttons

TEST_F(Hub, ShowsLevelTotalExperienceAndTheOccupation) {
  record().ExpCur = 160;      // level 3 runs from 150 to 300
  record().adsFirst = {605};  // the first native's own reward is paid already
  OpenHub();
  EXPECT_TRUE(
      game().Run("expect-text LevelTip \"Lv.3\"\nexpect-text ExpTip \"160/300\"\n"
                 "expect-text WorkTipTxt \"广告黑客\"\n"));
  record().AddItems({{10010, 200}});  // experience paid is announced, and the hub follows
  game().Frames(1);
  EXPECT_TRUE(game().Run("expect-text LevelTip \"Lv.4\"\nexpect-text ExpTip \"360/480\"\n"));
  ASSERT_NE(LocalData::skillContent, nullptr) << "the hub rebuilds the skill effects when it opens";
}

TEST_F(Hub, ButtonsOpenTheirScreensAndTheModeButtonOnlyToasts) {
  OpenHub();
  struct Case {
    const char* button;
    const char* log;
    EnumUIType opens;
  };
  const Case cases[] = {
      {"Head", "头像", EnumUIType::HeadInfoPanel},
      {"图鉴Button", "图鉴", EnumUIType::IllustratedBookPanel},
      {"成就Button", "成就", EnumUIType::AchievementPanel},
      {"任务Button", "任务", EnumUIType::TaskPanel},
      {"职业Button", "职业", EnumUIType::OccupationPanel},
      {"排行Button", "排行", EnumUIType::RankPanel},
      {"背包Button", "背包", EnumUIType::BackPackPanel},
      {"沉浸模式Button", "沉浸模式", EnumUIType::TiktokPanel},
      {"看广告Button", "广告", EnumUIType::RefusePanel},
      {"广告目录Button", "广告目录", EnumUIType::AdsPanel},
      {"挑战模式Button", "挑战模式", EnumUIType::CjModePanel},
      {"设置Button", "设置", EnumUIType::SettingPanel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    game().Wait(0.2);
    ASSERT_TRUE(game().Tap(c.button));
    game().Frames(3);
    EXPECT_TRUE(game().LogContains("打开界面" + EnumUITypeName(c.opens)));
    // Screens still to come log that their prefab is missing; the others open and are closed again.
    UIManager::Instance->CloseUIAll(EnumUIType::MainPanel);
    game().Frames(2);
  }
  game().Wait(0.2);
  const size_t opened = LogCount("打开界面");
  ASSERT_TRUE(game().Tap("游戏模式Button"));
  game().Frames(2);
  EXPECT_TRUE(game().Run("expect-toast \"12-4刚上线正在申请,暂未开启\"\n"));
  EXPECT_EQ(LogCount("打开界面"), opened);
}

TEST_F(Hub, WelfareButtonAsksBeforeTheVideoScreen) {
  OpenHub();
  ASSERT_TRUE(game().Tap("VideoButton"));
  game().Frames(3);
  EXPECT_TRUE(game().Run(
      "expect-top MessagePanel\nexpect-text Title \"福利\"\n"
      "expect-text ContentText \"即将进入无限轮回福利视频(注意养号)\\n注意事项1: 视频很好看(投爱)\\n"
      "注意事项2: 不喜欢也得看完.(强制)\\n注意事项3: 有几率获得闪耀广告(图鉴)\"\n"
      "expect-active leftButton\nexpect-active rightButton\n"
      "wait 0.2\ntap rightButton\nframes 3\n"));
  EXPECT_TRUE(game().LogContains("打开界面VideoPanel"));
  EXPECT_FALSE(game().LogContains("VideoPanel 需要")) << "the video screen takes the ad kind it is given";
}

TEST_F(Hub, HelpButtonOpensTheChatGroupLink) {
  std::vector<std::vector<std::string>> launched;
  sdk::publisher::StorePages::Get().SetLauncher([&](const std::vector<std::string>& argv, std::string&) {
    launched.push_back(argv);
    return true;
  });
  OpenHub();
  ASSERT_TRUE(game().Tap("HelpBtn"));
  game().Frames(3);
  sdk::publisher::StorePages::Get().Reset();
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", LocalData::QQStr}));
}

TEST_F(Hub, PlaysItsMusicWhileOpen) {
  OpenHub();
  game().Frames(3);
  AudioManager* audio = AudioManager::instance;
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->IsMusicPlaying(MainPanel::kMusic));
  EXPECT_FALSE(game().LogContains("音效空了"));
  UIManager::Instance->CloseUI(EnumUIType::MainPanel);
  EXPECT_FALSE(audio->IsMusicPlaying(MainPanel::kMusic));
}

TEST(HubScreens, LayOutClearOfTheVideoAtEverySize) {
  // Nothing the player needs lies under the video: the top bar ends above its rectangle, and the
  // television's buttons and the navigation begin below both the rectangle and the native drawn
  // there (a native of this template stands taller than its rectangle on a narrow screen).
  for (engine::Vec2i screen :
       {engine::Vec2i{1080, 1920}, engine::Vec2i{720, 1280}, engine::Vec2i{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    testsupport::GameHarness game(InstantAds(screen));
    game.Frames(3);
    LocalData::playerData = std::make_unique<PlayerData>();
    AdsManager::ins->Init();
    AdsManager::ins->Load();
    ASSERT_TRUE(game.Run("ads-ready\n"));
    UIManager::Instance->OpenUI(EnumUIType::MainPanel);
    game.Frames(5);
    auto* hub = dynamic_cast<MainPanel*>(UIManager::Instance->ShowUiList[EnumUIType::MainPanel]);
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->slotShowing());
    engine::Node* native = AdsManager::ins->nativeM->sampleDic->at(hub->id)->nativeAdView->node();
    ASSERT_NE(native, nullptr);
    const SiziData v = hub->sizi;
    const float videoBottom = std::max(float(v.y + v.h), native->WorldRect().bottom());
    auto screenRect = [&](const char* name) { return game.Find(name)->WorldRect(); };
    EXPECT_LE(screenRect("TopBar").bottom(), float(v.y));
    EXPECT_GE(native->WorldRect().y, float(v.y));
    for (const char* below : {"NextButton", "VideoButton", "ChanelText", "NavGrid"})
      EXPECT_GE(screenRect(below).y, videoBottom) << below;
    engine::Rect tv = screenRect("VideoNode");
    EXPECT_LE(tv.x, float(v.x));
    EXPECT_GE(tv.right(), float(v.x + v.w));
    EXPECT_LE(screenRect("NavGrid").bottom(), float(screen.y));
    LocalData::playerData.reset();
  }
}

}  // namespace
