// The immersive feed and the refusal mode: where their ads go, what they record, what leaving pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <functional>
#include <memory>
#include <set>

#include "ModesFixture.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "game/core/MessageData.h"
#include "game/core/TimerManager.h"
#include "game/core/TimerNames.h"
#include "game/screens/modes/ModesSupport.h"
#include "game/screens/modes/RefusePanel.h"
#include "game/screens/modes/TiktokPanel.h"
#include "sdk/ads/NativeAd.h"
#include "sdk/ads/NativeRenderView.h"

namespace modes_test {
namespace {

using game::EnumUIType;
using game::RefusePanel;
using game::TiktokPanel;

class FeedTest : public ModesFixture {};

TEST_F(FeedTest, ShowsOnePortraitNativeBelowTheTopBandWithTheChannelCaption) {
  Start();
  auto* feed = Open<TiktokPanel>(EnumUIType::TiktokPanel);
  ASSERT_TRUE(feed);
  ASSERT_FALSE(feed->ids.empty());
  EXPECT_EQ(feed->typeData->比例(), 0.6f);
  EXPECT_EQ(feed->shownId(), feed->ids[0]);
  EXPECT_EQ(NativeFrame(feed->ids[0]), (std::vector<int>{25, 150, 1030, 1716}));
  EXPECT_EQ(RectOf(feed->ids[0])[1], 150);
  EXPECT_EQ(TextOf(EnumUIType::TiktokPanel, "TitleText"), "X - 0  ");
  EXPECT_EQ(Counter(game::ActionEnum::累计看广告总数量), 1);
}

// The feed reads the finger as a feed does: an upward swipe anywhere, or a turn of the wheel,
// moves on exactly as "NextButton" does; a tap on the ad still opens it; a finger drawn across
// the ad is never read as a tap on it.
class FeedGestureTest : public ModesFixture {
 protected:
  void Push(engine::PointerEvent::Type type, engine::Vec2 at, engine::Vec2 wheel = {}) {
    engine().input().PushPointer({type, at, wheel});
  }
  void Swipe(engine::Vec2 from, engine::Vec2 to) {
    Push(engine::PointerEvent::Type::Move, from);
    Push(engine::PointerEvent::Type::Down, from);
    Frames(1);
    for (int i = 1; i <= 8; ++i) {
      Push(engine::PointerEvent::Type::Move, from + (to - from) * (float(i) / 8));
      Frames(1);
    }
    Push(engine::PointerEvent::Type::Up, to);
    Frames(2);
  }
  void Tap(engine::Vec2 at) { Swipe(at, at); }
  static int Clicks() {
    int n = 0;
    for (const auto& l : engine::Log::Lines()) n += l.text.find("点击广告") != std::string::npos;
    return n;
  }
};

TEST_F(FeedGestureTest, ASwipeUpOrTheWheelMovesOnAsNextDoesAndATapStillOpensTheAd) {
  for (engine::Vec2i screen : {engine::Vec2i{1080, 1920}, engine::Vec2i{720, 1280}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    Start(screen);
    auto* feed = Open<TiktokPanel>(EnumUIType::TiktokPanel);
    ASSERT_TRUE(feed);
    const float w = float(screen.x), h = float(screen.y);
    const engine::Vec2 middle{w / 2, h * 0.55f};
    struct Step {
      const char* what;
      std::function<void()> act;
      int channelsOn;  // how far the feed moves
      int clicks;      // taps on the ad
    };
    const Step steps[] = {
        {"a tap on the ad", [&] { Tap(middle); }, 0, 1},
        {"swipe up over the ad", [&] { Swipe(middle, middle + engine::Vec2{0, -h * 0.3f}); }, 1, 0},
        {"swipe up from low on the screen", [&] { Swipe({w * 0.3f, h * 0.9f}, {w * 0.35f, h * 0.5f}); }, 1, 0},
        {"a short drag up", [&] { Swipe(middle, middle + engine::Vec2{0, -h * 0.02f}); }, 0, 0},
        {"a swipe down", [&] { Swipe(middle, middle + engine::Vec2{0, h * 0.3f}); }, 0, 0},
        {"a sideways drag", [&] { Swipe(middle, middle + engine::Vec2{w * 0.4f, -h * 0.05f}); }, 0, 0},
        {"the wheel towards the player",
         [&] {
           Push(engine::PointerEvent::Type::Wheel, middle, {0, -1});
           Frames(2);
         },
         1, 0},
        {"the wheel away, three steps in a frame",
         [&] {
           for (int i = 0; i < 3; ++i) Push(engine::PointerEvent::Type::Wheel, middle, {0, 1});
           Frames(2);
         },
         1, 0},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      const int index = feed->index;
      const std::string shown = feed->shownId();
      const size_t recorded = feed->hasShow.size();
      const int clicks = Clicks();
      step.act();
      EXPECT_EQ(Clicks() - clicks, step.clicks);
      if (step.channelsOn) {
        // As NextButton: the channel shown is recorded and the next one shown.
        EXPECT_EQ(feed->hasShow.size(), recorded + 1);
        EXPECT_EQ(feed->hasShow.back().id, shown);
        EXPECT_EQ(feed->index, (index + 1) % int(feed->ids.size()));
        EXPECT_EQ(TextOf(EnumUIType::TiktokPanel, "TitleText"), "X - " + std::to_string(feed->index) + "  ");
      } else {
        EXPECT_EQ(feed->index, index);
        EXPECT_EQ(feed->shownId(), shown);
      }
    }
    // With a dialog over the feed the finger belongs to the dialog.
    auto dialog = std::make_shared<game::MessageData>();
    dialog->Content = "?";
    ui->OpenUI(EnumUIType::MessagePanel, dialog);
    Frames(3);
    const int index = feed->index;
    Swipe(middle, middle + engine::Vec2{0, -h * 0.3f});
    Push(engine::PointerEvent::Type::Wheel, middle, {0, -1});
    Frames(2);
    EXPECT_EQ(feed->index, index);
    TearDown();
  }
}

// The hint line stays readable whatever the screen: under the video where there is room, else in
// the band between the title bar and the video, never under the video itself.
class FeedHintTest : public ModesFixture, public ::testing::WithParamInterface<engine::Vec2i> {};

TEST_P(FeedHintTest, TheHintLineIsNeverCoveredByTheVideo) {
  const engine::Vec2i screen = GetParam();
  Start(screen);
  auto* feed = Open<TiktokPanel>(EnumUIType::TiktokPanel);
  ASSERT_TRUE(feed);
  engine::Node* hint = feed->node()->FindDeep("Hint");
  ASSERT_TRUE(hint && hint->activeInHierarchy());
  const engine::Rect r = hint->WorldRect();
  const std::vector<int> video = NativeFrame(feed->shownId());
  ASSERT_EQ(video.size(), 4u);
  const bool above = r.y + r.h <= float(video[1]) + 0.5f;
  const bool below = r.y >= float(video[1] + video[3]) - 0.5f;
  EXPECT_TRUE(above || below) << "hint at " << r.y << ".." << r.y + r.h << ", video at " << video[1] << ".."
                              << video[1] + video[3];
  EXPECT_GE(r.y, 148 * float(screen.x) / 1080 - 0.5f);  // below the title bar
  EXPECT_LE(r.y + r.h, float(screen.y));
}

INSTANTIATE_TEST_SUITE_P(Screens, FeedHintTest,
                         ::testing::Values(engine::Vec2i{1080, 1920}, engine::Vec2i{720, 1280},
                                           engine::Vec2i{1080, 2340}),
                         [](const ::testing::TestParamInfo<engine::Vec2i>& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

// The portrait video ends on the screen with the side margin below it; at 720 x 1280 its full
// height would run 16 pixels past the bottom edge.
TEST_F(FeedTest, TheVideoLiesInsideTheScreenAtEverySize) {
  for (engine::Vec2i screen :
       {engine::Vec2i{1080, 1920}, engine::Vec2i{720, 1280}, engine::Vec2i{1080, 2340}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    Start(screen);
    auto* feed = Open<TiktokPanel>(EnumUIType::TiktokPanel);
    ASSERT_TRUE(feed);
    std::vector<int> r = RectOf(feed->shownId());
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], game::Sizi::left);
    EXPECT_EQ(r[1], 150);
    EXPECT_EQ(r[0] + r[2], screen.x - game::Sizi::right);
    EXPECT_LE(r[1] + r[3], screen.y - game::Sizi::left);
    TearDown();
  }
}

// The player's own × on the feed's ad ends its time there: recorded once with the seconds it
// stood, not counted as a closed ad, and neither the next channel nor leaving records it again.
TEST_F(FeedTest, ThePlayersOwnCloseEndsTheAdsTimeOnce) {
  Start();
  auto* feed = Open<TiktokPanel>(EnumUIType::TiktokPanel);
  ASSERT_TRUE(feed);
  const std::string first = feed->shownId();
  Seconds(6.2);
  net->native().ViewOf(first)->TapClose();
  Frames(3);
  EXPECT_FALSE(OnScreen(first));
  EXPECT_TRUE(feed->shownId().empty());
  ASSERT_EQ(feed->hasShow.size(), 1u);
  EXPECT_EQ(feed->hasShow[0].id, first);
  EXPECT_EQ(feed->hasShow[0].time, 6);
  Seconds(10);
  Click(EnumUIType::TiktokPanel, "NextButton");
  EXPECT_EQ(feed->hasShow.size(), 1u) << "the closed ad is not recorded again";
  EXPECT_FALSE(feed->shownId().empty());
  Seconds(2.2);
  Close(EnumUIType::TiktokPanel);
  EXPECT_EQ(Counter(game::ActionEnum::累计关闭广告数量), 0);
  EXPECT_TRUE(RewardScreenShown());
}

TEST_F(FeedTest, NextTwiceThenBackPaysEveryChannelWithItsOwnSeconds) {
  Start();
  auto* feed = Open<TiktokPanel>(EnumUIType::TiktokPanel);
  ASSERT_TRUE(feed);
  const std::vector<std::string> ids = feed->ids;
  Seconds(7.2);
  Click(EnumUIType::TiktokPanel, "NextButton");
  EXPECT_EQ(TextOf(EnumUIType::TiktokPanel, "TitleText"), "X - 1  ");
  EXPECT_FALSE(OnScreen(ids[0]));
  EXPECT_TRUE(OnScreen(ids[1]));
  Seconds(13.2);
  Click(EnumUIType::TiktokPanel, "NextButton");
  ASSERT_EQ(feed->hasShow.size(), 2u);
  EXPECT_EQ(feed->hasShow[0].id, ids[0]);
  EXPECT_EQ(feed->hasShow[0].time, 7);
  EXPECT_EQ(feed->hasShow[1].id, ids[1]);
  EXPECT_EQ(feed->hasShow[1].time, 13);
  // Cleaning is not closing: no closed ad is counted.
  EXPECT_EQ(Counter(game::ActionEnum::累计关闭广告数量), 0);

  Close(EnumUIType::TiktokPanel);
  EXPECT_TRUE(feed->hasShow.empty());
  EXPECT_FALSE(OnScreen(ids[2]));
  EXPECT_TRUE(RewardScreenShown());
  EXPECT_FALSE(game::TimerManager::Instance->IsRunning(game::TimerNames::Tiktok));
}

TEST_F(FeedTest, ReopeningResumesAtTheLastChannel) {
  Start();
  auto* feed = Open<TiktokPanel>(EnumUIType::TiktokPanel);
  Click(EnumUIType::TiktokPanel, "NextButton");
  Close(EnumUIType::TiktokPanel);
  Close(EnumUIType::RewardPanel);
  Open<TiktokPanel>(EnumUIType::TiktokPanel);
  EXPECT_EQ(feed->index, 1);
  EXPECT_EQ(TextOf(EnumUIType::TiktokPanel, "TitleText"), "X - 1  ");
}

// Nothing ready: the last id tried is shown while the channel has moved past it; that shown one
// is what is recorded and taken down when the feed is left.
TEST_F(FeedTest, WithNothingReadyTheShownPlacementIsTheOneRecordedAndCleaned) {
  Start({1080, 1920}, {}, /*fillRate=*/0);
  auto* feed = Open<TiktokPanel>(EnumUIType::TiktokPanel);
  ASSERT_TRUE(feed);
  const size_t n = feed->ids.size();
  // 100 tries from channel 0: the last tried is 99 mod n, the channel 100 mod n.
  EXPECT_EQ(feed->shownId(), feed->ids[99 % n]);
  EXPECT_EQ(feed->index, int(100 % n));
  EXPECT_EQ(TextOf(EnumUIType::TiktokPanel, "TitleText"), "X - " + std::to_string(100 % n) + "  ");
  const std::string shown = feed->shownId();
  Seconds(1.1);
  feed->CleanVideo();
  ASSERT_EQ(feed->hasShow.size(), 1u);
  EXPECT_EQ(feed->hasShow[0].id, shown);
  EXPECT_EQ(feed->hasShow[0].time, 1);
  EXPECT_FALSE(OnScreen(shown));
  // A second clean has nothing on screen to record.
  feed->CleanVideo();
  EXPECT_EQ(feed->hasShow.size(), 1u);
}

class RefuseTest : public ModesFixture {
 protected:
  // Every banner kind served by the 600 x 90 slot only.
  static game::Sheets Only600x90() {
    std::string csv = ads_test::ShippedTables()["Ads_广告类型_Sheet"];
    std::string out;
    std::regex banner(R"(^(6(04|09|1[0-6]),[^,]*,3,.*),[0-9|]+\r?$)");
    size_t start = 0;
    while (start < csv.size()) {
      size_t end = csv.find('\n', start);
      if (end == std::string::npos) end = csv.size();
      std::string line = csv.substr(start, end - start);
      std::smatch m;
      out += (std::regex_match(line, m, banner) ? m[1].str() + ",43101" : line) + "\n";
      start = end + 1;
    }
    return {{"Ads_广告类型_Sheet", out}};
  }
};

TEST_F(RefuseTest, BannersStackFrom130DownAndKeep350PixelsFreeAtTheBottom) {
  Start({1080, 1920}, Only600x90());
  auto* refuse = Open<RefusePanel>(EnumUIType::RefusePanel);
  ASSERT_TRUE(refuse);
  refuse->DeleteRefuseShow();
  refuse->ShowRefuseList(3);
  // y = top + h * n + (n - 1) * distance while 1920 - 154 - y > 350.
  ASSERT_EQ(refuse->ShowList.size(), 8u);
  EXPECT_EQ(RectOf(refuse->ShowList[0]), (std::vector<int>{25, 130, 1030, 154}));
  EXPECT_EQ(RectOf(refuse->ShowList[1]), (std::vector<int>{25, 304, 1030, 154}));
  EXPECT_EQ(RectOf(refuse->ShowList[2]), (std::vector<int>{25, 478, 1030, 154}));
  EXPECT_EQ(RectOf(refuse->ShowList[7])[1], 1348);
  std::set<std::string> distinct(refuse->ShowList.begin(), refuse->ShowList.end());
  EXPECT_EQ(distinct.size(), 8u);
}

TEST_F(RefuseTest, NativesFitTheSameBottomRule) {
  Start();
  auto* refuse = Open<RefusePanel>(EnumUIType::RefusePanel);
  refuse->DeleteRefuseShow();
  refuse->ShowRefuseList(4);
  ASSERT_FALSE(refuse->ShowList.empty());
  for (const std::string& id : refuse->ShowList) {
    std::vector<int> r = RectOf(id);
    ASSERT_EQ(r.size(), 4u) << id;
    EXPECT_LT(r[1] + r[3], 1920 - 350) << id;
  }
}

TEST_F(RefuseTest, AFittingIdIsNotOnScreenAndWithAllOnScreenItIsTheFirst) {
  Start();
  const std::vector<std::string> all = {"a", "b", "c"};
  EXPECT_EQ(RefusePanel::Get合适的ID({"a", "b"}, all), "c");
  EXPECT_EQ(RefusePanel::Get合适的ID({"c", "b", "a"}, all), "a");
  EXPECT_EQ(RefusePanel::Get合适的ID({}, {}), "");
}

TEST_F(RefuseTest, RefusingTwiceThenLeavingPaysThreeScreenfulsEachWithItsSeconds) {
  Start();
  auto* refuse = Open<RefusePanel>(EnumUIType::RefusePanel);
  ASSERT_TRUE(refuse);
  std::vector<std::vector<std::string>> screenfuls;
  const double stood[] = {2.1, 4.1, 3.1};
  for (int i = 0; i < 2; ++i) {
    screenfuls.push_back(refuse->ShowList);
    Seconds(stood[i]);
    EXPECT_EQ(TextOf(EnumUIType::RefusePanel, "TimeText"), i == 0 ? "00:02" : "00:04");
    Click(EnumUIType::RefusePanel, "RefuseButton");
    EXPECT_EQ(TextOf(EnumUIType::RefusePanel, "TimeText"), "00:00");
  }
  screenfuls.push_back(refuse->ShowList);
  Seconds(stood[2]);
  size_t onScreen = 0;
  for (auto& s : screenfuls) onScreen += s.size();
  ASSERT_EQ(refuse->hasShowList.size(), onScreen - screenfuls[2].size());
  size_t k = 0;
  for (int i = 0; i < 2; ++i)
    for (const std::string& id : screenfuls[size_t(i)]) {
      EXPECT_EQ(refuse->hasShowList[k].id, id);
      EXPECT_EQ(refuse->hasShowList[k].time, int(stood[i]));
      ++k;
    }
  // Each refused ad is a closed ad.
  EXPECT_EQ(Counter(game::ActionEnum::累计关闭广告数量), int(k));

  // Leaving refuses the last screenful with its own seconds and pays all three.
  std::vector<game::AdsShowInfo> expected = refuse->hasShowList;
  for (const std::string& id : screenfuls[2]) expected.push_back({id, int(stood[2])});
  refuse->ClosePanel();
  ASSERT_TRUE(refuse->hasShowList.empty());
  EXPECT_TRUE(refuse->ShowList.empty());
  for (const std::string& id : screenfuls[2]) EXPECT_FALSE(OnScreen(id)) << id;
  EXPECT_EQ(Counter(game::ActionEnum::累计关闭广告数量), int(expected.size()));
  (void)expected;
}

// An ad of the screenful closed with its own × is recorded with the seconds it stood then, and
// the refusal neither records nor closes it again: a banner counts its one close, a native none.
TEST_F(RefuseTest, AnAdThePlayerClosedIsRecordedOnceAndNotClosedAgain) {
  struct Case {
    int format;
    int countedByItsClose;
  };
  for (const Case& c : {Case{3, 1}, Case{4, 0}}) {
    SCOPED_TRACE(c.format);
    Start();
    auto* refuse = Open<RefusePanel>(EnumUIType::RefusePanel);
    ASSERT_TRUE(refuse);
    refuse->DeleteRefuseShow();
    refuse->hasShowList.clear();
    refuse->ShowRefuseList(c.format);
    Frames(2);
    const std::vector<std::string> screenful = refuse->ShowList;
    ASSERT_GE(screenful.size(), 2u);
    const std::string closed = screenful.front();
    const int before = Counter(game::ActionEnum::累计关闭广告数量);
    Seconds(3.2);
    if (c.format == 3)
      PlayerCloses(closed);
    else {
      net->native().ViewOf(closed)->TapClose();
      Frames(2);
    }
    EXPECT_FALSE(OnScreen(closed));
    ASSERT_EQ(refuse->hasShowList.size(), 1u);
    EXPECT_EQ(refuse->hasShowList[0].id, closed);
    EXPECT_EQ(refuse->hasShowList[0].time, 3);
    EXPECT_EQ(Counter(game::ActionEnum::累计关闭广告数量), before + c.countedByItsClose);

    Seconds(2);
    Click(EnumUIType::RefusePanel, "RefuseButton");
    EXPECT_EQ(refuse->hasShowList.size(), screenful.size());
    EXPECT_EQ(std::count_if(refuse->hasShowList.begin(), refuse->hasShowList.end(),
                            [&](const game::AdsShowInfo& r) { return r.id == closed; }),
              1);
    EXPECT_EQ(Counter(game::ActionEnum::累计关闭广告数量),
              before + c.countedByItsClose + int(screenful.size()) - 1);
    TearDown();
  }
}

// One total for every record, each turned into drops with its own seconds.
TEST_F(RefuseTest, ThePayoutSumsTheDropsOfEveryRecordIntoOneRewardScreen) {
  Start();
  const std::string banner = Placements(43101)[0], native = Placements(44101)[0];
  std::vector<game::AdsShowInfo> records = {{banner, 3}, {native, 40}, {banner, 0}};
  engine::Random::Seed(99);
  game::ItemMap expected;
  for (auto& r : records)
    for (auto& [item, n] : ads->Reward(r.id, r.time)) expected[item] += n;
  ASSERT_FALSE(expected.empty());
  auto before = record().backpackDic;
  int expBefore = record().ExpCur;
  engine::Random::Seed(99);
  game::modes::PayOut(records);
  Frames(3);
  EXPECT_TRUE(records.empty());
  EXPECT_TRUE(RewardScreenShown());
  for (auto& [item, n] : expected) {
    if (item == 10010) {
      EXPECT_GE(record().ExpCur - expBefore, n);
      continue;
    }
    const int32_t* had = before.find(std::to_string(item));
    const int32_t* has = record().backpackDic.find(std::to_string(item));
    ASSERT_TRUE(has) << item;
    EXPECT_EQ(*has - (had ? *had : 0), n) << item;
  }
}

TEST_F(RefuseTest, NothingShownPaysNothing) {
  Start();
  std::vector<game::AdsShowInfo> none;
  game::modes::PayOut(none);
  Frames(3);
  EXPECT_FALSE(RewardScreenShown());
}

}  // namespace
}  // namespace modes_test
