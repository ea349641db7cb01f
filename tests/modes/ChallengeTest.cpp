// The level select, the challenge and the sport interlude.
#include <gtest/gtest.h>

#include <set>

#include "ModesFixture.h"
#include "engine/input/Input.h"
#include "engine/runner/UiQuery.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiSystem.h"
#include "game/core/BackKey.h"
#include "game/core/TimerManager.h"
#include "game/core/TimerNames.h"
#include "game/core/ToggleEx.h"
#include "game/data/GameDataManager.h"
#include "game/screens/modes/GamePanel.h"
#include "game/screens/modes/HurdlePanel.h"
#include "game/screens/modes/HurdleSample.h"
#include "game/screens/modes/SportPanel.h"
#include "support/GameHarness.h"

namespace modes_test {
namespace {

using game::EnumUIType;
using game::GamePanel;
using game::HurdleData;
using game::HurdlePanel;
using game::HurdleSample;

// The shipped level table cut to its first `n` levels.
game::Sheets Levels(int n) {
  std::string csv = ads_test::ShippedTables()["Hurdle_时间关卡_Sheet"], out;
  size_t at = 0;
  for (int line = 0; line <= n && at < csv.size(); ++line) {
    size_t end = csv.find('\n', at);
    if (end == std::string::npos) end = csv.size();
    out += csv.substr(at, end - at) + "\n";
    at = end + 1;
  }
  return {{"Hurdle_时间关卡_Sheet", out}};
}

const game::时间关卡* Level(int n) { return game::GameDataManager::ins->时间关卡Data->GetData(n); }

class LevelSelectTest : public ModesFixture {
 protected:
  HurdlePanel* OpenSelect() { return Open<HurdlePanel>(EnumUIType::HurdlePanel); }
  HurdleSample* Card(HurdlePanel* p, int index) {
    engine::Node* n = p->rect->ItemAt(index);
    return n ? n->GetComponent<HurdleSample>() : nullptr;
  }
  // Shows every card at once, so no scrolling refills a card between the steps of a test.
  void ShowAll(HurdlePanel* p) {
    p->rect->node()->rect().sizeDelta.x = 20000;
    p->rect->SetCount(p->rect->count());
  }
};

TEST_F(LevelSelectTest, WithTwelveLevelsTheThirdsAre0To4And5To8And9To11) {
  Start({1080, 1920}, Levels(12));
  HurdlePanel* p = OpenSelect();
  ASSERT_TRUE(p);
  ASSERT_EQ(p->togs.size(), 3u);
  const int expected[12] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2};
  for (int i = 0; i < 12; ++i) {
    p->rect_index = i;
    EXPECT_EQ(p->GetTogNum(), expected[i]) << i;
  }
}

TEST_F(LevelSelectTest, JumpsMoveATenthAndWrapAtEitherEnd) {
  Start({1080, 1920}, Levels(12));
  HurdlePanel* p = OpenSelect();
  ShowAll(p);
  p->rect_index = 3;
  p->ChangeNum(true);
  EXPECT_EQ(p->rect_index, 4);
  p->rect_index = 11;
  p->ChangeNum(true);
  EXPECT_EQ(p->rect_index, 0);
  p->ChangeNum(false);
  EXPECT_EQ(p->rect_index, 11);
}

TEST_F(LevelSelectTest, WithFewerThanTenLevelsTheJumpsOnlyMoveTheList) {
  Start({1080, 1920}, Levels(5));
  HurdlePanel* p = OpenSelect();
  ShowAll(p);
  p->rect_index = 3;
  p->ChangeNum(true);
  EXPECT_EQ(p->rect_index, 3);
  p->ChangeNum(false);
  EXPECT_EQ(p->rect_index, 3);

  // A list that scrolls is moved to rect_index / n.
  p->rect->node()->rect().sizeDelta.x = 1000;
  p->rect->SetCount(5);
  p->rect_index = 3;
  p->ChangeNum(true);
  EXPECT_FLOAT_EQ(p->rect->horizontalNormalizedPosition(), 0.6f);
}

TEST_F(LevelSelectTest, AToggleScrollsToTheStartOfItsThird) {
  Start();
  HurdlePanel* p = OpenSelect();
  ASSERT_EQ(p->togs.size(), 3u);
  p->SetTogNum(2);
  // 36 levels: the third starting at level 25 (2 * 12 / 36 of the way).
  EXPECT_NEAR(p->rect->horizontalNormalizedPosition(), 24.f / 36.f, 1e-5f);
}

// Space counts up; the list moves by whole list lengths, so it stays put until the count reaches
// the number of levels. Then it goes to the end, whose cards switch on the last third's toggle,
// and that settles the list at the start of the last third.
TEST_F(LevelSelectTest, TheSpaceKeyMovesTheListOnlyOnceItHasCountedTheLevels) {
  Start();
  HurdlePanel* p = OpenSelect();
  for (int i = 1; i <= 36; ++i) {
    engine().input().PushKeyDown(engine::Key::Space);
    Frames(1);
    ASSERT_EQ(p->index, i);
    if (i < 36) {
      ASSERT_FLOAT_EQ(p->rect->horizontalNormalizedPosition(), 0.f) << i;
    }
  }
  EXPECT_TRUE(p->togs[2]->isOn());
  EXPECT_NEAR(p->rect->horizontalNormalizedPosition(), 24.f / 36.f, 1e-5f);
  // Opening again counts from 0.
  Close(EnumUIType::HurdlePanel);
  OpenSelect();
  EXPECT_EQ(p->index, 0);
}

TEST_F(LevelSelectTest, CardsShowNameStarsAndTheLockedLook) {
  Start();
  record().hurdleDic["1"].首次达到二星 = true;
  HurdlePanel* p = OpenSelect();
  HurdleSample* first = Card(p, 0);
  HurdleSample* second = Card(p, 1);
  HurdleSample* third = Card(p, 2);
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->name_txt->text, "第1关 初出茅庐");
  // Only the two-star flag: two stars shown, and it counts as a star for the next level.
  EXPECT_EQ(first->star_txt->text, "★★");
  EXPECT_EQ(second->star_txt->text, "☆☆☆");
  EXPECT_FALSE(second->node()->FindDeep("Lock")->activeSelf());
  EXPECT_TRUE(third->node()->FindDeep("Lock")->activeSelf());
  const std::pair<int, const char*> stars[] = {{1, "★"},   {2, "★★"},  {3, "★★★"},
                                               {0, "☆☆☆"}, {4, "☆☆☆"}, {-1, "☆☆☆"}};
  for (auto [n, text] : stars) EXPECT_EQ(HurdleSample::StarText(n), text) << n;
}

TEST_F(LevelSelectTest, ALevelWithoutAStarBeforeItIsRefusedWithTheToast) {
  Start();
  HurdlePanel* p = OpenSelect();
  HurdleSample* card = Card(p, 0);
  ASSERT_TRUE(card);
  card->UpdateSample(HurdleData{Level(5), 0});
  card->challage_btn->onClick.Invoke();
  Frames(2);
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"挑战需要第 4 关至少达到一星"}));
  EXPECT_FALSE(Shown(EnumUIType::MessagePanel));

  // Level 1 needs nothing: it asks to confirm with the level's conditions.
  card->UpdateSample(HurdleData{Level(1), 0});
  card->challage_btn->onClick.Invoke();
  Frames(3);
  EXPECT_EQ(Dialog(),
            "确认挑战第 1 关 ?\n本关至少需要在21秒内\n(一星条件)关闭至少2个广告\n(二星条件)关闭至少3个广告\n"
            "(三星条件)关闭至少4个广告");
  ConfirmDialog();
  Frames(3);
  auto* game = PanelOf<GamePanel>(EnumUIType::GamePanel);
  ASSERT_TRUE(game && Shown(EnumUIType::GamePanel));
  EXPECT_EQ(game->data.hurdle, Level(1));
}

TEST_F(LevelSelectTest, NewStarsShowAtOnce) {
  Start();
  HurdlePanel* p = OpenSelect();
  EXPECT_EQ(Card(p, 0)->star_txt->text, "☆☆☆");
  record().ChangeStar(1, 1);
  Frames(3);
  EXPECT_EQ(Card(p, 0)->star_txt->text, "★");
  EXPECT_FALSE(Card(p, 1)->node()->FindDeep("Lock")->activeSelf());
}

class ChallengeTest : public ModesFixture {
 protected:
  GamePanel* OpenLevel(int n) { return Open<GamePanel>(EnumUIType::GamePanel, HurdleData{Level(n), 0}); }
  // Start, and confirm the start dialog.
  void Begin() {
    Click(EnumUIType::GamePanel, "StartButton");
    EXPECT_EQ(Dialog(), "游戏开始 选择 [ 不感兴趣 ] 尽可能多的关闭广告");
    ConfirmDialog();
    Frames(2);
  }
  int Results() { return LogLines("打开界面MessagePanel") - dialogsBefore_; }
  void CountDialogs() { dialogsBefore_ = LogLines("打开界面MessagePanel"); }
  int dialogsBefore_ = 0;
};

TEST_F(ChallengeTest, BannersFillTheScreenInEqualSlicesWhenTheAttemptStarts) {
  Start();
  GamePanel* g = OpenLevel(1);
  ASSERT_TRUE(g);
  ASSERT_EQ(g->广告List.size(), 4u);
  std::set<std::string> distinct(g->广告List.begin(), g->广告List.end());
  EXPECT_EQ(distinct.size(), 4u);
  for (auto& id : g->广告List) {
    EXPECT_FALSE(OnScreen(id)) << "shown before the start";
  }
  Begin();
  EXPECT_TRUE(g->running());
  // (1920 - 250 - 150) / 4 = 380 apart from y 150.
  for (size_t i = 0; i < 4; ++i) {
    std::vector<int> r = RectOf(g->广告List[i]);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], 25);
    EXPECT_EQ(r[1], 150 + int(i) * 380);
    EXPECT_EQ(r[2], 1030);
  }
  // 21 s, of which a few frames have passed: truncated to 20.
  EXPECT_EQ(TextOf(EnumUIType::GamePanel, "Time"), "倒计时: 00:00:20");
  Seconds(12.5);
  EXPECT_EQ(TextOf(EnumUIType::GamePanel, "Time"), "倒计时: 00:00:08");
}

bool Within(const engine::Node* n, const engine::Node* root) {
  for (; n; n = n->parent())
    if (n == root) return true;
  return false;
}

class ChallengeLayoutTest : public ChallengeTest {
 protected:
  // A real tap at a point of the screen, as the player's finger lands.
  void TapAt(engine::Vec2 p) {
    engine().input().PushPointer({engine::PointerEvent::Type::Move, p, {}});
    engine().input().PushPointer({engine::PointerEvent::Type::Down, p, {}});
    Frames(1);
    engine().input().PushPointer({engine::PointerEvent::Type::Up, p, {}});
    Frames(2);
  }
};

// The banners lie in equal slices of the band between Sizi.top and Sizi.bottom, each later one
// over the one before. A banner whose ad arrives late (the network opens its view on top of all)
// is laid back in its slice's order, so one pass of taps over the close buttons, from the banner
// on top back to the first, closes every banner of the attempt: at the crowded last level too, at
// both sizes.
TEST_F(ChallengeLayoutTest, OnePassOverTheEqualSlicesClosesEveryBannerLateOnesIncluded) {
  struct Case {
    engine::Vec2i screen;
    int level;
  };
  const Case cases[] = {{{1080, 1920}, 1},  {{1080, 1920}, 18}, {{1080, 1920}, 36},
                        {{720, 1280}, 1},   {{720, 1280}, 20},  {{720, 1280}, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " level " << c.level);
    Start(c.screen);
    GamePanel* g = OpenLevel(c.level);
    ASSERT_TRUE(g);
    Begin();
    const std::vector<std::string> ids = g->广告List;
    const int n = int(ids.size());
    ASSERT_EQ(n, Level(c.level)->广告生成数量());
    const int step = (c.screen.y - game::Sizi::bottom - game::Sizi::top) / n;
    for (int i = 0; i < n; ++i) {
      std::vector<int> r = RectOf(ids[size_t(i)]);
      ASSERT_EQ(r.size(), 4u) << ids[size_t(i)];
      EXPECT_EQ(r[1], game::Sizi::top + i * step) << i;
    }
    // Two ads arrive late: their views open over every other banner.
    for (int late : {0, n / 2}) net->banner().ViewOf(ids[size_t(late)])->node()->SetAsLastSibling();
    Frames(1);
    // From the banner drawn last, on top, back up the screen: each × is free once the banners
    // drawn after it are closed, unless a late one lies over it.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
      const std::string& id = *it;
      // The player's finger lands on the part of the × she can see: the middle of the stretch of
      // its centre line that nothing lies over.
      engine::Node* close = net->banner().ViewOf(id)->node()->FindDeep("AdClose_" + id);
      ASSERT_TRUE(close) << id;
      const engine::Rect box = close->WorldRect();
      float from = -1, to = -1;
      for (float y = box.y + 0.5f; y < box.y + box.h; y += 1) {
        const bool mine = Within(engine().ui().HitTest({box.x + box.w / 2, y}), close);
        if (mine && from < 0) from = y;
        if (mine) to = y;
        if (!mine && from >= 0) break;
      }
      ASSERT_GE(from, 0) << id << "'s close button is wholly covered";
      TapAt({box.x + box.w / 2, (from + to) / 2});
      EXPECT_FALSE(OnScreen(id)) << id;
    }
    EXPECT_EQ(g->CloseNum, n);
    Click(EnumUIType::GamePanel, "EndButton");
    EXPECT_EQ(Dialog(), "游戏结束 本轮共成功关闭广告" + std::to_string(n) + "次\n达到 3 星 条件");
    TearDown();
  }
}

// The scenario runner's "challenge close" wins the most crowded level on a small screen too.
TEST(ChallengeScenario, ChallengeCloseClosesEveryBannerOfTheLastLevel) {
  for (engine::Vec2i screen : {engine::Vec2i{720, 1280}, engine::Vec2i{1080, 1920}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    testsupport::HarnessOptions o;
    o.screen = screen;
    o.settings = {{"ads.latency_min", "0"}, {"ads.latency_max", "0"}, {"ads.fill_rate", "1"}};
    testsupport::GameHarness game(o);
    ASSERT_TRUE(
        game.Run("frames 5\ntap AgreeTip\nwait 0.2\ntap JoinButton\nframes 2\nwait 0.2\n"
                 "compliance adult\nframes 5\nad load\nads-ready\n"
                 "open GamePanel 36\nframes 3\nwait 0.3\ntap StartButton\nframes 2\nwait 0.3\n"
                 "tap rightButton\nframes 3\nexpect-text ClosedCount \"已关闭 0 / 39\"\n"));
    for (int i = 0; i < 39; ++i) ASSERT_TRUE(game.Run("challenge close\nframes 2\n")) << i;
    EXPECT_TRUE(game.Run("expect-text ClosedCount \"已关闭 39 / 39\"\n"));
    EXPECT_FALSE(game.Run("challenge close\n"));
    game::LocalData::playerData.reset();
  }
}

TEST_F(ChallengeTest, TheCountdownNeverCarriesMinutes) {
  EXPECT_EQ(GamePanel::CountdownText(75), "倒计时: 00:00:75");
  EXPECT_EQ(GamePanel::CountdownText(10), "倒计时: 00:00:10");
  EXPECT_EQ(GamePanel::CountdownText(9), "倒计时: 00:00:09");
  EXPECT_EQ(GamePanel::CountdownText(0), "倒计时: 00:00:00");
}

// Level 1: 2 / 3 / 4 banners for one, two, three stars. Three closed is exactly two stars;
// a banner of another screen does not count; the timer ends the attempt and the result pays.
TEST_F(ChallengeTest, TimeRunsOutAndTheResultRecordsAndPaysTheStars) {
  Start();
  GamePanel* g = OpenLevel(1);
  Begin();
  const std::vector<std::string> ids = g->广告List;
  std::string other;
  for (auto& id : Placements(43101))
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) other = id;
  ads->Show(game::AdsType::Banner, other, game::SiziData{25, 1500, 1030, 154});
  Frames(2);
  PlayerCloses(other);
  EXPECT_EQ(g->CloseNum, 0);
  for (int i = 3; i >= 1; --i) PlayerCloses(ids[size_t(i)]);
  EXPECT_EQ(g->CloseNum, 3);
  EXPECT_EQ(TextOf(EnumUIType::GamePanel, "ClosedCount"), "已关闭 3 / 4");
  const int closedBefore = Counter(game::ActionEnum::累计关闭广告数量);

  CountDialogs();
  Seconds(21.2);
  EXPECT_FALSE(g->running());
  EXPECT_EQ(Results(), 1);
  EXPECT_EQ(Dialog(), "游戏结束 本轮共成功关闭广告3次\n达到 2 星 条件");
  for (auto& id : ids) EXPECT_FALSE(OnScreen(id)) << id;
  // The end takes down the one banner still up; the three the player closed are not counted again.
  EXPECT_EQ(Counter(game::ActionEnum::累计关闭广告数量), closedBefore + 1);
  ConfirmDialog();
  Frames(3);
  const game::Hurdlelife* life = record().hurdleDic.find("1");
  ASSERT_TRUE(life);
  EXPECT_TRUE(life->首次达到一星);
  EXPECT_TRUE(life->首次达到二星);
  EXPECT_FALSE(life->首次达到三星);
  EXPECT_TRUE(RewardScreenShown());

  // Leaving afterwards ends nothing again.
  CountDialogs();
  Close(EnumUIType::RewardPanel);
  Close(EnumUIType::GamePanel);
  EXPECT_EQ(Results(), 0);
}

// Leaving a running attempt ends it as the timer would, and the result stays on the level's own
// screen until the player acknowledges it; then the hub.
TEST_F(ChallengeTest, LeavingARunningAttemptShowsItsResultOnTheLevelThenGoesToTheHub) {
  Start();
  GamePanel* g = OpenLevel(2);
  Begin();
  const std::vector<std::string> ids = g->广告List;
  PlayerCloses(ids.back());
  CountDialogs();
  Click(EnumUIType::GamePanel, "backButton");
  Frames(3);
  EXPECT_FALSE(g->running());
  EXPECT_TRUE(Shown(EnumUIType::GamePanel));
  EXPECT_EQ(ui->ShowUi(), EnumUIType::MessagePanel);
  for (auto& id : ids) EXPECT_FALSE(OnScreen(id)) << id;
  EXPECT_EQ(Results(), 1);
  EXPECT_EQ(Dialog(), "游戏结束 本轮共成功关闭广告1次\n达到 0 星 条件");
  EXPECT_FALSE(game::TimerManager::Instance->IsRunning(game::TimerNames::GameTime));
  ConfirmDialog();
  Frames(3);
  EXPECT_FALSE(Shown(EnumUIType::GamePanel));
  EXPECT_TRUE(Shown(EnumUIType::MainPanel));
  EXPECT_EQ(Results(), 1);
  ASSERT_TRUE(record().hurdleDic.find("2"));
}

// Escape during an attempt asks first, as the hub's Escape asks before quitting: staying keeps the
// attempt running; leaving ends it with its result on the level's screen. Before an attempt,
// Escape is the back button.
TEST_F(ChallengeTest, EscapeDuringAnAttemptAsksBeforeLeaving) {
  Start();
  GamePanel* g = OpenLevel(1);
  Begin();
  CountDialogs();
  EXPECT_TRUE(game::BackKey::Press());  // Escape
  Frames(3);
  EXPECT_EQ(Dialog(), GamePanel::kLeaveQuestion);
  EXPECT_TRUE(g->running());
  Click(EnumUIType::MessagePanel, "leftButton");
  Frames(3);
  EXPECT_TRUE(g->running());
  EXPECT_TRUE(Shown(EnumUIType::GamePanel));
  EXPECT_FALSE(Shown(EnumUIType::MessagePanel));
  for (auto& id : g->广告List) EXPECT_TRUE(OnScreen(id)) << id;

  EXPECT_TRUE(game::BackKey::Press());  // Escape
  Frames(3);
  ASSERT_EQ(Dialog(), GamePanel::kLeaveQuestion);
  ConfirmDialog();
  Frames(3);
  EXPECT_FALSE(g->running());
  EXPECT_TRUE(Shown(EnumUIType::GamePanel));
  EXPECT_EQ(Dialog(), "游戏结束 本轮共成功关闭广告0次\n达到 0 星 条件");
  ConfirmDialog();
  Frames(3);
  EXPECT_TRUE(Shown(EnumUIType::MainPanel));
  EXPECT_FALSE(Shown(EnumUIType::GamePanel));

  OpenLevel(1);
  EXPECT_TRUE(game::BackKey::Press());  // Escape
  Frames(3);
  EXPECT_FALSE(Shown(EnumUIType::GamePanel));
  EXPECT_FALSE(Shown(EnumUIType::MessagePanel));
}

// One of the level's two buttons at a time: start before an attempt and after it, end during it.
TEST_F(ChallengeTest, OnlyOneOfStartAndEndIsShown) {
  Start();
  GamePanel* g = OpenLevel(1);
  auto shown = [g] {
    return std::make_pair(g->start_btn->node()->activeInHierarchy(), g->end_btn->node()->activeInHierarchy());
  };
  EXPECT_EQ(shown(), std::make_pair(true, false));
  Begin();
  EXPECT_EQ(shown(), std::make_pair(false, true));
  Click(EnumUIType::GamePanel, "EndButton");
  ConfirmDialog();
  Frames(3);
  EXPECT_EQ(shown(), std::make_pair(true, false));
  Begin();
  Seconds(22);
  EXPECT_EQ(shown(), std::make_pair(true, false));
}

TEST_F(ChallengeTest, TheEndButtonEndsTheAttemptAndTheTimerNoLonger) {
  Start();
  GamePanel* g = OpenLevel(1);
  Begin();
  CountDialogs();
  Click(EnumUIType::GamePanel, "EndButton");
  EXPECT_TRUE(LogHas("结束游戏"));
  EXPECT_EQ(Results(), 1);
  EXPECT_EQ(Dialog(), "游戏结束 本轮共成功关闭广告0次\n达到 0 星 条件");
  ConfirmDialog();
  Seconds(25);
  Close(EnumUIType::GamePanel);
  EXPECT_EQ(Results(), 1);
  EXPECT_FALSE(g->running());
  // Recorded with no star: the level is known and unpaid.
  const game::Hurdlelife* life = record().hurdleDic.find("1");
  ASSERT_TRUE(life);
  EXPECT_FALSE(life->首次达到一星);
}

TEST_F(ChallengeTest, LeavingBeforeTheStartClosesNothingAndShowsNoResult) {
  Start();
  OpenLevel(1);
  const int closed = Counter(game::ActionEnum::累计关闭广告数量);
  CountDialogs();
  Close(EnumUIType::GamePanel);
  EXPECT_EQ(Results(), 0);
  EXPECT_EQ(Counter(game::ActionEnum::累计关闭广告数量), closed);
  EXPECT_EQ(record().hurdleDic.find("1"), nullptr);
}

TEST_F(ChallengeTest, BannersClosedBeforeTheStartStillCount) {
  Start();
  GamePanel* g = OpenLevel(1);
  const std::string id = g->广告List[0];
  ads->Show(game::AdsType::Banner, id, game::SiziData{25, 150, 1030, 154});
  Frames(2);
  PlayerCloses(id);
  EXPECT_EQ(g->CloseNum, 1);
}

TEST_F(ChallengeTest, MoreBannersAskedThanPlacementsTakesEachOnceAndSaysWhichLevel) {
  std::string csv =
      "关卡,名字,解释,时间,一星数量,一星奖励,二星数量,二星奖励,三星数量,三星奖励,广告生成数量\n"
      "1,第1关,多,20,1,10020_1,2,10020_1,3,10020_1,500\n";
  Start({1080, 1920}, {{"Hurdle_时间关卡_Sheet", csv}});
  GamePanel* g = OpenLevel(1);
  size_t banners = 0;
  for (int slot : {43101, 43201, 43301, 43401, 43501, 43601, 43701, 43801})
    banners += Placements(slot).size();
  ASSERT_EQ(g->广告List.size(), banners);
  std::set<std::string> distinct(g->广告List.begin(), g->广告List.end());
  EXPECT_EQ(distinct.size(), banners);
  EXPECT_TRUE(LogHas("第 1 关的广告生成数量 500 超过横幅广告位数量 " + std::to_string(banners)));
}

class SportTest : public ModesFixture {};

TEST_F(SportTest, CountsDownBeatsAndClosesItselfAfterThirtySeconds) {
  const std::pair<int, const char*> texts[] = {
      {30, "剩余00:30"}, {10, "剩余00:10"}, {9, "剩余00:09"}, {0, "剩余00:00"}};
  for (auto [s, text] : texts) EXPECT_EQ(game::SportPanel::TimeText(s), text) << s;
  EXPECT_EQ(game::SportPanel::SignText(9), "1");
  EXPECT_EQ(game::SportPanel::SignText(0), "2");

  Start();
  Open<game::SportPanel>(EnumUIType::SportPanel);
  EXPECT_EQ(TextOf(EnumUIType::SportPanel, "Time"), "剩余00:29");
  EXPECT_EQ(TextOf(EnumUIType::SportPanel, "Sign"), "1");
  Seconds(20.5);
  EXPECT_EQ(TextOf(EnumUIType::SportPanel, "Time"), "剩余00:09");
  Seconds(9.2);
  EXPECT_EQ(TextOf(EnumUIType::SportPanel, "Time"), "剩余00:00");
  EXPECT_EQ(TextOf(EnumUIType::SportPanel, "Sign"), "2");
  Seconds(0.5);
  EXPECT_FALSE(Shown(EnumUIType::SportPanel));
}

TEST_F(SportTest, ReopeningRestartsTheThirtySeconds) {
  Start();
  Open<game::SportPanel>(EnumUIType::SportPanel);
  Seconds(20);
  Close(EnumUIType::SportPanel);
  Open<game::SportPanel>(EnumUIType::SportPanel);
  Seconds(20);
  EXPECT_TRUE(Shown(EnumUIType::SportPanel));
  Seconds(10.5);
  EXPECT_FALSE(Shown(EnumUIType::SportPanel));
}

}  // namespace
}  // namespace modes_test
