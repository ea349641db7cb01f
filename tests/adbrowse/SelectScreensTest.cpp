// The selection screens: one kind's placements slot row after slot row, the always-shown first
// native, the restart at the first row, and how closes are counted.
#include <algorithm>
#include <functional>

#include "AdBrowseFixture.h"
#include "game/ads/Sizi.h"
#include "game/player/ActionEnum.h"
#include "sdk/ads/FullscreenAdView.h"

using namespace adbrowse_test;
using game::ActionEnum;
using game::AdsSelectPanel;
using game::BannerSelectPanel;
using game::EnumUIType;
using game::NativeSelectPanel;

namespace {

class SelectScreens : public AdBrowseFixture {
 protected:
  template <class Panel>
  Panel* OpenKind(EnumUIType ui, int kind) {
    return Open<Panel>(ui, KindRow(kind));
  }
};

TEST_F(SelectScreens, BannerKindStacksItsSlotRowClearOfTheBands) {
  Start();
  auto* s = OpenKind<BannerSelectPanel>(EnumUIType::BannerSelectPanel, 613);  // 600 x 300
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(TextOf(s->node(), "TypeTxt"), "二比一小广告");
  ASSERT_NE(s->tempType, nullptr);
  EXPECT_EQ(s->tempType->id(), 43501);
  EXPECT_EQ(s->w, 1030);
  EXPECT_EQ(s->h, 515);
  // y 150 and 685 end above 1670; the third at 1220 would not.
  ASSERT_EQ(s->showlist.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    sdk::ads::BannerView* view = net->banner().ViewOf(s->showlist[size_t(i)]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->rect().y, 150 + 535 * i);
  }
  EXPECT_EQ(Counter(ActionEnum::累计看广告总数量), 2);
  EXPECT_EQ(record().adsFirst, (std::vector<int32_t>{613})) << "shown as the chosen kind";
}

TEST_F(SelectScreens, TheFirstNativeOfARowIsShownWhateverItsHeight) {
  Start();
  auto* s = OpenKind<NativeSelectPanel>(EnumUIType::NativeSelectPanel, 621);  // 比例 0.6
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->h, 1716);
  ASSERT_EQ(s->showlist.size(), 1u);
  EXPECT_EQ(s->showlist[0], s->ids[0]);
  EXPECT_TRUE(net->IsShowing(s->ids[0]));
  // The ad covers the bottom band, so the refuse button waits in the title bar.
  engine::Node* refuse = s->refuseBtn->node();
  EXPECT_EQ(refuse->rect().anchorMin.y, 0.f);
  EXPECT_LE(refuse->WorldRect().y + refuse->WorldRect().h, 150.f);
  ASSERT_TRUE(Tap("RefuseButton"));
  EXPECT_EQ(Counter(ActionEnum::累计关闭广告数量), 1);
}

// Every native kind, row after row, lies inside the screen with its side margins, the portrait
// one that is shown whatever its height included; on a 720-wide screen that one would end 16
// pixels below the screen at its full height.
TEST_F(SelectScreens, EveryNativeOfEveryKindLiesInsideTheScreen) {
  for (engine::Vec2i screen : {engine::Vec2i{1080, 1920}, engine::Vec2i{720, 1280}}) {
    Start(screen);
    const int margin = game::Sizi::left;
    for (int kind = 617; kind <= 621; ++kind) {
      auto* s = OpenKind<NativeSelectPanel>(EnumUIType::NativeSelectPanel, kind);
      ASSERT_NE(s, nullptr);
      for (size_t row = 0; row < s->广告类型ids.size(); ++row, s->Refuse()) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " kind " << kind << " row " << row);
        ASSERT_FALSE(s->showlist.empty());
        for (const std::string& id : s->showlist) {
          engine::Node* view = net->ViewOf(id);
          ASSERT_TRUE(view && view->activeInHierarchy()) << id;
          const engine::Rect r = view->WorldRect();
          EXPECT_GE(r.x, margin - 0.5f) << id;
          EXPECT_GE(r.y, 150 - 0.5f) << id;
          EXPECT_LE(r.x + r.w, screen.x - margin + 0.5f) << id;
          EXPECT_LE(r.y + r.h, screen.y - margin + 0.5f) << id;
        }
      }
      Close(EnumUIType::NativeSelectPanel);
      Close(EnumUIType::RewardPanel);
    }
    TearDown();
  }
}

// An ad the player closes with its own × on a list or selection screen is recorded with the
// seconds it stood then and taken off the page: the page's end neither records nor closes it
// again, so a banner counts its one close (made by the banner manager) and a native none.
TEST_F(SelectScreens, AnAdThePlayerClosedIsRecordedOnceAndNotClosedAgain) {
  struct Page {
    std::vector<std::string>* shown;
    std::vector<game::AdsShowInfo>* records;
    std::function<void()> end;
  };
  enum class Screen { bannerList, nativeList, bannerSelect, nativeSelect };
  struct Case {
    const char* name;
    Screen screen;
    bool banner;
    bool endCounts;  // the page's end closes its ads through the ad manager, counted
  };
  const Case cases[] = {{"banner list", Screen::bannerList, true, true},
                        {"native list", Screen::nativeList, false, false},
                        {"banner select 613", Screen::bannerSelect, true, true},
                        {"native select 619", Screen::nativeSelect, false, true}};
  auto open = [this](Screen screen) -> Page {
    switch (screen) {
      case Screen::bannerList: {
        auto* p = Open<game::BannerListPanel>(EnumUIType::BannerListPanel);
        return {&p->ShowList, &p->hasShow, [p] { p->Next(); }};
      }
      case Screen::nativeList: {
        auto* p = Open<game::NativeListPanel>(EnumUIType::NativeListPanel);
        return {&p->ShowList, &p->hasShow, [p] { p->Next(); }};
      }
      case Screen::bannerSelect: {
        auto* p = OpenKind<BannerSelectPanel>(EnumUIType::BannerSelectPanel, 613);
        return {&p->showlist, &p->hasShow, [p] { p->Refuse(); }};
      }
      case Screen::nativeSelect:
        break;
    }
    auto* p = OpenKind<NativeSelectPanel>(EnumUIType::NativeSelectPanel, 619);
    return {&p->showlist, &p->hasShow, [p] { p->Refuse(); }};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    Page page = open(c.screen);
    const std::vector<std::string> shown = *page.shown;
    ASSERT_GE(shown.size(), 2u);
    const std::string closed = shown.front();
    const int before = Counter(ActionEnum::累计关闭广告数量);
    Seconds(3.2);
    if (c.banner)
      net->banner().ViewOf(closed)->TapClose();
    else
      net->native().ViewOf(closed)->TapClose();
    Frames(3);
    EXPECT_FALSE(net->IsShowing(closed));
    ASSERT_EQ(page.records->size(), 1u);
    EXPECT_EQ(page.records->front().id, closed);
    EXPECT_EQ(page.records->front().time, 3);
    EXPECT_EQ(Counter(ActionEnum::累计关闭广告数量), before + (c.banner ? 1 : 0));

    Seconds(2);
    page.end();
    Frames(2);
    EXPECT_EQ(std::count_if(page.records->begin(), page.records->end(),
                            [&](const game::AdsShowInfo& r) { return r.id == closed; }),
              1);
    EXPECT_EQ(page.records->size(), shown.size());
    EXPECT_EQ(Counter(ActionEnum::累计关闭广告数量),
              before + (c.banner ? 1 : 0) + (c.endCounts ? int(shown.size()) - 1 : 0));
    TearDown();
  }
}

TEST_F(SelectScreens, RefuseWalksTheRowsAndWrapsToTheFirst) {
  Start();
  auto* s = OpenKind<NativeSelectPanel>(EnumUIType::NativeSelectPanel, 617);  // 44101 | 44102
  ASSERT_NE(s, nullptr);
  std::vector<int> rows;
  for (int i = 0; i < 3; ++i) {
    rows.push_back(s->tempType ? s->tempType->id() : 0);
    s->Refuse();
  }
  EXPECT_EQ(rows, (std::vector<int>{44101, 44102, 44101}));
  EXPECT_EQ(TextOf(s->node(), "PageTxt"), "第 2/2 组");
  Close(EnumUIType::NativeSelectPanel);

  // Opened again with a row: back at its first slot row.
  auto* again = OpenKind<NativeSelectPanel>(EnumUIType::NativeSelectPanel, 617);
  ASSERT_EQ(again, s);
  EXPECT_EQ(again->index, 0);
  EXPECT_EQ(again->tempType->id(), 44101);
  EXPECT_TRUE(again->hasShow.empty());
}

// Back runs Delete and then closes, which runs Delete again: the shown natives count one closed
// ad each, the row's other placements are cleaned and loaded again without counting.
TEST_F(SelectScreens, NativeBackCountsEachShownNativeOnce) {
  Start();
  auto* s = OpenKind<NativeSelectPanel>(EnumUIType::NativeSelectPanel, 619);  // 比例 1.5, h 686
  ASSERT_NE(s, nullptr);
  const std::vector<std::string> shown = s->showlist;
  const std::vector<std::string> row = s->ids;
  ASSERT_EQ(shown.size(), 2u);
  ASSERT_GT(row.size(), shown.size());
  Seconds(6.1);
  engine::Log::ClearMemory();
  ASSERT_TRUE(Tap("BackButton"));
  EXPECT_FALSE(ui->IsOpen(EnumUIType::NativeSelectPanel));
  EXPECT_EQ(Counter(ActionEnum::累计关闭广告数量), 2);
  EXPECT_EQ(RewardScreens(), 1);
  auto reloads = [&] {
    int n = 0;
    for (const std::string& id : row) n += LogLines("[AdNetwork] 加载原生 " + id + " 1030x686");
    return n;
  };
  for (const std::string& id : row) {
    EXPECT_FALSE(net->IsShowing(id)) << id;
    EXPECT_GE(LogLines("[AdNetwork] 加载原生 " + id + " 1030x686"), 1) << "loaded again: " << id;
  }
  // Nothing up: a further Delete counts and reloads nothing.
  const int before = reloads();
  s->Delete();
  Frames(3);
  EXPECT_EQ(Counter(ActionEnum::累计关闭广告数量), 2);
  EXPECT_EQ(reloads(), before);
}

TEST_F(SelectScreens, LeavingPaysEveryRowShown) {
  Start();
  auto* s = OpenKind<BannerSelectPanel>(EnumUIType::BannerSelectPanel, 609);
  ASSERT_NE(s, nullptr);
  const size_t perPage = s->showlist.size();
  ASSERT_GT(perPage, 0u);
  Seconds(5.1);
  s->Refuse();  // the kind has one row: the same row again
  EXPECT_EQ(s->index, 0);
  Seconds(1.1);
  ASSERT_EQ(s->hasShow.size(), perPage);
  EXPECT_EQ(s->hasShow.front().time, 5);
  ASSERT_TRUE(Tap("BackButton"));
  EXPECT_EQ(RewardScreens(), 1);
  EXPECT_TRUE(s->hasShow.empty());
  EXPECT_EQ(Counter(ActionEnum::累计关闭广告数量), int(2 * perPage));
}

TEST_F(SelectScreens, AKindWithoutSlotRowsShowsNothing) {
  Start();
  auto* s =
      Open<BannerSelectPanel>(EnumUIType::BannerSelectPanel, static_cast<const game::广告类型*>(nullptr));
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->showlist.empty());
  EXPECT_TRUE(s->node()->FindDeep("EmptyTip")->activeSelf());
  s->Refuse();
  Close(EnumUIType::BannerSelectPanel);
  EXPECT_EQ(RewardScreens(), 0);
}

}  // namespace
