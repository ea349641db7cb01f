// The banner and native lists: where their ads go on screens of different sizes, the paging and
// its wrap, what is counted, and that leaving pays every page through one reward screen.
#include <map>

#include "AdBrowseFixture.h"
#include "game/player/ActionEnum.h"

using namespace adbrowse_test;
using game::ActionEnum;
using game::BannerListPanel;
using game::EnumUIType;
using game::NativeListPanel;

namespace {

class ListScreens : public AdBrowseFixture {
 protected:
  int Held(int item) {
    const int32_t* n = record().backpackDic.find(std::to_string(item));
    return n ? *n : 0;
  }
};

struct BannerCase {
  engine::Vec2i screen;
  int page;
  int w, h, fit;
};

TEST_F(ListScreens, BannersStackFromTheTopAsManyAsFit) {
  const BannerCase cases[] = {
      {{1080, 1920}, 1, 980, 147, 10},  // 150 + (i + 1) * 147 + 250 < 1920 for i = 0 ... 9
      {{720, 1280}, 1, 620, 93, 9},
      {{1080, 1920}, 8, 980, 816, 1},   // 600 x 500
      {{1080, 2340}, 1, 980, 147, 12},  // every placement of the row
  };
  for (const BannerCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " page " +
                 std::to_string(c.page));
    Start(c.screen);
    auto* list = Open<BannerListPanel>(EnumUIType::BannerListPanel);
    ASSERT_NE(list, nullptr);
    while (list->index != c.page) list->Next();
    Frames(3);
    EXPECT_EQ(list->w, c.w);
    EXPECT_EQ(list->h, c.h);
    ASSERT_EQ(int(list->ShowList.size()), c.fit);
    EXPECT_EQ(OnScreen(list->tempList), c.fit);
    for (int i = 0; i < c.fit; ++i) {
      sdk::ads::BannerView* view = net->banner().ViewOf(list->ShowList[size_t(i)]);
      ASSERT_NE(view, nullptr) << i;
      EXPECT_EQ(view->rect().x, 50);
      EXPECT_EQ(view->rect().y, 150 + (20 + c.h) * i) << i;
      EXPECT_EQ(view->rect().width, c.w);
    }
    TearDown();
  }
}

TEST_F(ListScreens, NativesOfRatioTwoFitTwice) {
  Start();
  auto* list = Open<NativeListPanel>(EnumUIType::NativeListPanel);
  ASSERT_NE(list, nullptr);
  while (list->index != 7) list->Next();  // 普通原生, 比例 2
  Frames(3);
  EXPECT_EQ(TextOf(list->node(), "TypeTxt"), "普通原生");
  EXPECT_EQ(list->w, 1030);
  EXPECT_EQ(list->h, 515);
  ASSERT_EQ(list->ShowList.size(), 2u);  // y 150 and 685; 1220 + 515 reaches the bottom band
  for (int i = 0; i < 2; ++i) {
    sdk::ads::NativeRenderView* view = net->native().ViewOf(list->ShowList[size_t(i)]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->layout().frame.x, 25);
    EXPECT_EQ(view->layout().frame.y, 150 + 535 * i);
  }
}

TEST_F(ListScreens, ArrowsWrapAroundTheEightSizes) {
  Start();
  auto* banners = Open<BannerListPanel>(EnumUIType::BannerListPanel);
  ASSERT_NE(banners, nullptr);
  EXPECT_EQ(TextOf(banners->node(), "TypeTxt"), "BannerW600_H090");
  ASSERT_TRUE(Tap("AboveButton"));
  EXPECT_EQ(banners->index, 8);
  EXPECT_EQ(TextOf(banners->node(), "TypeTxt"), "BannerW600_H500");
  EXPECT_EQ(TextOf(banners->node(), "PageTxt"), "第 8/8 种");
  ASSERT_TRUE(Tap("NextButton"));
  EXPECT_EQ(banners->index, 1);
  Close(EnumUIType::BannerListPanel);

  auto* natives = Open<NativeListPanel>(EnumUIType::NativeListPanel);
  ASSERT_NE(natives, nullptr);
  natives->Above();
  EXPECT_EQ(TextOf(natives->node(), "TypeTxt"), "竖屏原生");
  natives->Next();
  natives->Next();
  EXPECT_EQ(TextOf(natives->node(), "TypeTxt"), "左图右文");
}

TEST_F(ListScreens, PagingTakesThePageDownBeforeTheNext) {
  Start();
  auto* list = Open<BannerListPanel>(EnumUIType::BannerListPanel);
  ASSERT_NE(list, nullptr);
  const std::vector<std::string> first = list->tempList;
  list->Next();
  Frames(3);
  EXPECT_EQ(OnScreen(first), 0);
  EXPECT_EQ(OnScreen(list->tempList), int(list->ShowList.size()));
}

// Leaving pays the records of every page since opening, each with its own page's seconds.
TEST_F(ListScreens, LeavingPaysEveryPageOnce) {
  for (EnumUIType which : {EnumUIType::BannerListPanel, EnumUIType::NativeListPanel}) {
    SCOPED_TRACE(game::EnumUITypeName(which));
    Start();
    auto* panel = Open<game::UiPanel>(which);
    ASSERT_NE(panel, nullptr);
    auto* banners = dynamic_cast<BannerListPanel*>(panel);
    auto* natives = dynamic_cast<NativeListPanel*>(panel);
    auto shown = [&] { return banners ? banners->ShowList : natives->ShowList; };
    auto records = [&] { return banners ? banners->hasShow : natives->hasShow; };
    auto next = [&] { banners ? banners->Next() : natives->Next(); };

    std::vector<game::AdsShowInfo> want;
    // Banners pay from 5 s on a page, natives from 6 s.
    for (int seconds : {13, 7, 6}) {
      Seconds(seconds + 0.1);
      for (auto& id : shown()) want.push_back({id, seconds});
      if (seconds != 6) next();
    }
    EXPECT_EQ(RewardScreens(), 0) << "paging pays nothing at once";
    const std::vector<game::AdsShowInfo> before = records();
    EXPECT_EQ(before.size(), want.size() - shown().size()) << "the pages left so far are kept";

    // What the reward screen pays: the sum of each record's drops, drawn in record order.
    engine::Random::Seed(99);
    game::ItemMap expected;
    for (auto& r : want)
      for (auto& [item, n] : ads->Reward(r.id, r.time)) expected[item] += n;
    std::map<int, int> held;
    for (auto& [item, n] : expected) held[item] = Held(item);
    engine::Random::Seed(99);
    panel->ClosePanel();
    Frames(3);
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(RewardScreens(), 1);
    ASSERT_FALSE(expected.empty());
    for (auto& [item, n] : expected) {
      if (item != 10010) {
        EXPECT_EQ(Held(item) - held[item], n) << item;
      }
    }
    size_t i = 0;
    for (auto& r : before) {
      ASSERT_LT(i, want.size());
      EXPECT_EQ(r.id, want[i].id);
      EXPECT_EQ(r.time, want[i].time) << r.id;
      ++i;
    }
    TearDown();
  }
}

// The banner list shows and closes counted ads; the native list shows them counted but takes
// them down without counting a close.
TEST_F(ListScreens, CountersMoveAsThePlayersActions) {
  Start();
  auto* banners = Open<BannerListPanel>(EnumUIType::BannerListPanel);
  ASSERT_NE(banners, nullptr);
  const int page1 = int(banners->ShowList.size());
  EXPECT_EQ(Counter(ActionEnum::累计看广告总数量), page1);
  banners->Next();
  const int page2 = int(banners->ShowList.size());
  EXPECT_EQ(Counter(ActionEnum::累计关闭广告数量), page1);
  Close(EnumUIType::BannerListPanel);
  EXPECT_EQ(Counter(ActionEnum::累计看广告总数量), page1 + page2);
  EXPECT_EQ(Counter(ActionEnum::累计关闭广告数量), page1 + page2);

  auto* natives = Open<NativeListPanel>(EnumUIType::NativeListPanel);
  ASSERT_NE(natives, nullptr);
  const int nativePage = int(natives->ShowList.size());
  ASSERT_GT(nativePage, 0);
  natives->Next();
  Close(EnumUIType::NativeListPanel);
  EXPECT_EQ(Counter(ActionEnum::累计关闭广告数量), page1 + page2) << "natives taken down are not closed ads";
  EXPECT_GE(Counter(ActionEnum::累计看广告总数量), page1 + page2 + nativePage);
}

// Reopened, a list starts where it was left, with nothing owed from before.
TEST_F(ListScreens, ReopeningShowsTheLastSizeAndOwesNothingOld) {
  Start();
  auto* list = Open<BannerListPanel>(EnumUIType::BannerListPanel);
  ASSERT_NE(list, nullptr);
  list->Next();
  Seconds(5.1);
  list->Next();
  Close(EnumUIType::BannerListPanel);
  EXPECT_EQ(RewardScreens(), 1);
  auto* again = Open<BannerListPanel>(EnumUIType::BannerListPanel);
  ASSERT_EQ(again, list);
  EXPECT_EQ(again->index, 3);
  EXPECT_TRUE(again->hasShow.empty());
}

// A page never stands blank: when the network fills none of its banners it says so and asks to
// come back later; when the player has closed every banner of it, it says that instead; a page
// with banners up shows no note.
TEST_F(ListScreens, APageWithoutBannersSaysWhy) {
  BannerListPanel* list = nullptr;
  auto note = [&list]() -> std::string {
    engine::Node* tip = list ? list->emptyTip : nullptr;
    if (!tip || !tip->activeInHierarchy()) return "";
    engine::Node* text = tip->FindDeep("Text");
    auto* t = text ? text->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "";
  };
  for (engine::Vec2i screen : {engine::Vec2i{1080, 1920}, engine::Vec2i{720, 1280}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    // Nothing fills.
    Boot(screen);
    Ready(0);
    list = Open<BannerListPanel>(EnumUIType::BannerListPanel);
    ASSERT_NE(list, nullptr);
    Frames(3);
    EXPECT_FALSE(list->ShowList.empty());
    EXPECT_EQ(OnScreen(list->ShowList), 0);
    EXPECT_EQ(note(), BannerListPanel::kNoFillText);
    TearDown();

    // Every banner filled, then closed by the player one by one.
    Start(screen);
    list = Open<BannerListPanel>(EnumUIType::BannerListPanel);
    ASSERT_NE(list, nullptr);
    Frames(3);
    EXPECT_EQ(note(), "");
    const std::vector<std::string> page = list->ShowList;
    for (size_t i = 0; i < page.size(); ++i) {
      net->banner().ViewOf(page[i])->TapClose();
      Frames(2);
      EXPECT_EQ(note(), i + 1 < page.size() ? "" : BannerListPanel::kEmptiedText) << i;
    }
    list->Next();
    Frames(3);
    EXPECT_EQ(note(), "");
    TearDown();
  }
}

}  // namespace
