// The ad catalogue: one row per ad kind, and the screen each row opens.
#include "AdBrowseFixture.h"
#include "engine/ui/ScrollList.h"
#include "game/core/ButtonEx.h"

using namespace adbrowse_test;
using game::AdScreenFor;
using game::AdScreenTarget;
using game::EnumUIType;

namespace {

TEST(AdScreenDispatch, EveryKindOpensTheScreenOfItsFormat) {
  using D = AdScreenTarget::Data;
  // The mapping is spelled out a second time here, so a changed id in AdScreenFor shows up as a
  // mismatch. The list screens take no data, the fullscreen ones take the kind, and the select
  // screens take the table row.
  auto want = [](int id) -> AdScreenTarget {
    if (id == 601 || id == 606) return {EnumUIType::VideoPanel, D::kind};
    if (id == 602 || id == 607) return {EnumUIType::InterstitialFullPanel, D::kind};
    if (id == 603 || id == 608) return {EnumUIType::InterstitialMiniPanel, D::kind};
    if (id == 604) return {EnumUIType::BannerListPanel, D::none};
    if (id == 605) return {EnumUIType::NativeListPanel, D::none};
    if (id >= 609 && id <= 616) return {EnumUIType::BannerSelectPanel, D::row};
    if (id >= 617 && id <= 621) return {EnumUIType::NativeSelectPanel, D::row};
    return {};
  };
  // Range ends are probed together with their neighbours: 600 and 622 lie just outside, while
  // 608/609 and 616/617 sit on either side of a change of screen. -604 checks that the sign is not
  // dropped. Ids outside 601 to 621 must give a default target.
  for (int id :
       {0, 1, 600, 601, 602, 603, 604, 605, 606, 607, 608, 609, 612, 616, 617, 620, 621, 622, 701, -604}) {
    AdScreenTarget got = AdScreenFor(id), w = want(id);
    EXPECT_EQ(got.ui, w.ui) << id;
    EXPECT_EQ(got.data, w.data) << id;
  }
}

class Catalogue : public AdBrowseFixture {};

TEST_F(Catalogue, ListsEveryKindInTableOrderWithItsCards) {
  Start();
  // A card's key is the kind's id followed by the card's number, so these own cards 1 and 3 of
  // kind 604. Leaving out the middle one makes the expected ★☆★ prove the position of each star as
  // well as the number; 605 owns none.
  record().pokedexDic.insert_or_assign("6041", true);
  record().pokedexDic.insert_or_assign("6043", true);
  auto* panel = Open<game::AdsPanel>(EnumUIType::AdsPanel);
  ASSERT_NE(panel, nullptr);
  const auto& rows = game::GameDataManager::ins->广告类型Data->GetList();
  ASSERT_EQ(panel->rect->count(), int(rows.size()));
  for (int i = 0; i < panel->rect->count(); ++i) {
    panel->rect->ScrollToIndex(i);
    Frames(1);
    engine::Node* item = panel->rect->ItemAt(i);
    ASSERT_NE(item, nullptr) << i;
    EXPECT_EQ(TextOf(item, "Name"), rows[size_t(i)]->类型名());
    EXPECT_EQ(TextOf(item, "Content"), rows[size_t(i)]->介绍());
  }
  EXPECT_EQ(game::AdsTipSample::OwnedStars(604), "★☆★");
  EXPECT_EQ(game::AdsTipSample::OwnedStars(605), "☆☆☆");
}

TEST_F(Catalogue, ARowOpensItsScreenWithItsData) {
  Start();
  auto* panel = Open<game::AdsPanel>(EnumUIType::AdsPanel);
  ASSERT_NE(panel, nullptr);
  struct Case {
    int id;
    EnumUIType ui;
  };
  for (Case c : {Case{606, EnumUIType::VideoPanel}, Case{604, EnumUIType::BannerListPanel},
                 Case{618, EnumUIType::NativeSelectPanel}}) {
    SCOPED_TRACE(c.id);
    const auto& rows = panel->广告类型List;
    int i =
        int(std::find_if(rows.begin(), rows.end(), [&](auto* r) { return r->id() == c.id; }) - rows.begin());
    panel->rect->ScrollToIndex(i);
    Frames(1);
    auto* sample = panel->rect->ItemAt(i)->GetComponent<game::AdsTipSample>();
    ASSERT_NE(sample, nullptr);
    sample->select->onClick.Invoke();
    Frames(3);
    EXPECT_EQ(ui->ShowUi(), c.ui);
    // Shown casts to the asked type, so this block runs only for 606 and the next only for 618;
    // 604 is judged by ShowUi alone.
    if (auto* video = Shown<game::VideoPanel>(c.ui)) {
      EXPECT_EQ(video->type, game::AdsType::纯享视频);
    }
    if (auto* select = Shown<game::NativeSelectPanel>(c.ui)) {
      EXPECT_EQ(select->type->id(), 618);
    }
    Close(c.ui);
    Close(EnumUIType::RewardPanel);
  }
}

}  // namespace
