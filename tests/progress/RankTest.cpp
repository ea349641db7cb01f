// The ranking: rows with shared ranks, the platform's fictional players, and the screen.
#include <limits>
#include <set>

#include "engine/resources/Prefab.h"
#include "engine/ui/Image.h"
#include "game/core/ToggleEx.h"
#include "game/platform/TapTapManager.h"
#include "game/screens/progress/RankPanel.h"
#include "progress/ProgressFixture.h"
#include "sdk/publisher/Populace.h"

using namespace game;
namespace pub = sdk::publisher;

namespace {

// Builds one board entry as the platform would hand it over. The nickname field is set only when
// nick isn't empty, so an empty nick gives a user with no such field at all, and an anonymous
// user's username becomes "guest_" plus the id whatever nick says.
pub::RankingEntry Entry(const std::string& id, const std::string& nick, double value,
                        bool anonymous = false) {
  auto u = std::make_shared<pub::PlatformUser>();
  u->objectId = id;
  u->username = anonymous ? "guest_" + id : nick;
  u->anonymous = anonymous;
  if (!nick.empty()) u->fields["nickname"] = nick;
  pub::RankingEntry e;
  e.user = u;
  e.value = value;
  return e;
}

// A rank is one more than the number of rows with a larger figure. For 10, 8, 8, 8, 5 the three
// eights share rank 2, and the 5 has four rows above it, so it takes rank 5 and ranks 3 and 4 go
// unused.
TEST(RankRows, EqualFiguresShareARankAndThePlayersRowIsMarked) {
  std::vector<pub::RankingEntry> entries = {Entry("a", "甲", 10), Entry("b", "乙", 8),
                                            Entry("me", "", 8, true), Entry("c", "丙", 8),
                                            Entry("d", "丁", 5)};
  std::vector<RankRow> rows = RankRows(entries, "me");
  std::vector<int> ranks;
  for (const RankRow& r : rows) ranks.push_back(r.rank);
  EXPECT_EQ(ranks, (std::vector<int>{1, 2, 2, 2, 5}));
  // The player's row reads "我" without a nickname and has "（我）" added after one. A nameless
  // stranger gets "神秘玩家", so the "guest_" username isn't what the row shows.
  EXPECT_EQ(rows[2].name, "我");
  EXPECT_TRUE(rows[2].mine);
  EXPECT_FALSE(rows[1].mine);
  EXPECT_EQ(RankRows({Entry("me", "小明", 3)}, "me")[0].name, "小明（我）");
  EXPECT_EQ(RankRows({Entry("x", "", 3, true)}, "me")[0].name, "神秘玩家");
}

// Two separate instances given the same config must agree on each name and starting figure, so
// neither may depend on anything but the config, the player's index and the day.
TEST(Populace, TheSamePlayersOnEveryMachineGrowingWithTheCalendar) {
  pub::Populace a, b;
  pub::PopulaceConfig c;
  std::string error;
  ASSERT_TRUE(pub::Populace::Parse(
      R"({"seed":7,"players":40,"epoch":"2026-01-01","boards":[{"name":"x","base":[1,10],"perDay":[0.5,2],"cap":300}]})",
      c, &error))
      << error;
  a.Configure(c);
  b.Configure(c);
  std::set<std::string> names;
  // The same day as the config's epoch, so the offsets below count days of growth.
  int64_t epoch = pub::Populace::DayNumber(2026, 1, 1);
  for (int i = 0; i < 40; ++i) {
    names.insert(a.Name(i));
    EXPECT_EQ(a.Name(i), b.Name(i));
    const pub::PopulaceBoard& board = c.boards[0];
    double start = a.Value(board, i, epoch);
    EXPECT_EQ(start, b.Value(board, i, epoch));
    EXPECT_GE(start, 1);
    EXPECT_LE(start, 10);
    // Thirty days at the slowest rate of 0.5 add 15; the bound asks for 14.
    EXPECT_GE(a.Value(board, i, epoch + 30), start + 14);  // at least 0.5 a day
    EXPECT_EQ(a.Value(board, i, epoch - 100), start);      // nothing before the epoch
    // Even at 0.5 a day, 100000 days would add 50000, so every player must have reached the cap of
    // 300.
    EXPECT_EQ(a.Value(board, i, epoch + 100000), 300);     // capped
  }
  // A set drops repeats, so a size of 40 means no two players share a name.
  EXPECT_EQ(names.size(), 40u);
  EXPECT_EQ(pub::Populace::DayNumber(1970, 1, 1), 0);
  // 2000 is a leap year, being divisible by 400, so 29 February lies between the two dates.
  EXPECT_EQ(pub::Populace::DayNumber(2000, 3, 1) - pub::Populace::DayNumber(2000, 2, 28), 2);
}

// Covers empty text, a root that isn't an object, a negative player count, an unreadable epoch, a
// base range running from high to low and a board without a name. Each must return false and also
// fill in the error.
TEST(Populace, MalformedPopulationsAreRefused) {
  for (
      const char* text :
      {"", "[]", R"({"seed":1,"players":-1,"epoch":"2026-01-01","boards":[]})",
       R"({"seed":1,"players":5,"epoch":"soon","boards":[]})",
       R"({"seed":1,"players":5,"epoch":"2026-01-01","boards":[{"name":"x","base":[5,1],"perDay":[0,1]}]})",
       R"({"seed":1,"players":5,"epoch":"2026-01-01","boards":[{"name":"","base":[0,1],"perDay":[0,1]}]})"}) {
    pub::PopulaceConfig c;
    std::string error;
    EXPECT_FALSE(pub::Populace::Parse(text, c, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

class Ranking : public progresstest::ProgressTest {
 protected:
  // Null while the panel isn't shown. Look it up again after a restart, as a pointer from before
  // belongs to the old game.
  RankPanel* Panel() { return Shown<RankPanel>(EnumUIType::RankPanel); }
};

TEST_F(Ranking, OpeningSendsThePlayersFiguresAndShowsTheirRowAmongTheOthers) {
  // These figures must be in the record before the panel opens, because opening is what sends
  // them. The first board is checked against the level, the third against the twelve closed ads.
  record().AddExp(5000);
  for (int i = 0; i < 12; ++i)
    EventCenter::Broadcast(EventType::ActionChange, ActionEnum::累计关闭广告数量, 1, false);
  Open(EnumUIType::RankPanel);
  game().Frames(10);
  RankPanel* p = Panel();
  ASSERT_NE(p, nullptr);
  ASSERT_GT(p->rows().size(), 30u);  // the platform's other players are there on a fresh machine
  int mine = 0;
  // Figures may repeat but never rise down the list, and exactly one row is the player's.
  for (size_t i = 0; i < p->rows().size(); ++i) {
    const RankRow& r = p->rows()[i];
    if (i > 0) {
      EXPECT_LE(r.value, p->rows()[i - 1].value);
    }
    if (r.mine) {
      ++mine;
      EXPECT_EQ(r.value, record().GetLevel());
    }
  }
  EXPECT_EQ(mine, 1);
  EXPECT_NE(p->mine_txt->text.find("名"), std::string::npos);

  p->tabs[2]->SetIsOn(true);
  game().Frames(10);
  EXPECT_EQ(p->board(), 2u);
  bool found = false;
  for (const RankRow& r : p->rows())
    if (r.mine) {
      found = true;
      EXPECT_EQ(r.value, 12);
    }
  EXPECT_TRUE(found);
  std::vector<RankSample*> visible = Items<RankSample>(p->rect);
  ASSERT_FALSE(visible.empty());
  EXPECT_EQ(visible[0]->rankNum->text, "1");
}

// The footer says what the player's row of the board says: one figure from one source, even when
// the record has moved on since the figures were sent (an ad closed with the board open).
TEST_F(Ranking, TheFooterAndThePlayersRowShowOneFigure) {
  // Eight ads are closed before opening and a ninth after. The test doesn't settle which count is
  // shown: it takes the figure from the player's row and requires the footer to repeat it.
  for (int i = 0; i < 8; ++i)
    EventCenter::Broadcast(EventType::ActionChange, ActionEnum::累计关闭广告数量, 1, false);
  Open(EnumUIType::RankPanel);
  game().Frames(10);
  RankPanel* p = Panel();
  ASSERT_NE(p, nullptr);
  EventCenter::Broadcast(EventType::ActionChange, ActionEnum::累计关闭广告数量, 1, false);  // now 9
  p->tabs[2]->SetIsOn(true);
  game().Frames(10);
  const RankRow* mine = nullptr;
  for (const RankRow& r : p->rows())
    if (r.mine) mine = &r;
  ASSERT_NE(mine, nullptr);
  const std::string figure = std::to_string(int(mine->value)) + "个";
  // Position 0 means the footer must begin with the board's label and the figure; the rank may
  // stand anywhere in it.
  EXPECT_EQ(p->mine_txt->text.find("我的关广告 " + figure), 0u) << p->mine_txt->text;
  EXPECT_NE(p->mine_txt->text.find("第 " + std::to_string(mine->rank) + " 名"), std::string::npos);
  // Items returns only active rows, so this compares the player's row when it is in view; the
  // footer checks above don't depend on scrolling.
  for (RankSample* row : Items<RankSample>(p->rect))
    if (row->rankContent->text.find("我") != std::string::npos) {
      EXPECT_EQ(row->rankValue->text, figure);
    }
}

// A row shows its figure whole; one from the cloud store past what 64 bits hold shows the limit,
// never a wrapped negative number.
TEST_F(Ranking, ARowShowsAnyFigureWithoutWrapping) {
  auto node = engine::Prefab::Instantiate("UiSample/RankSample");
  ASSERT_NE(node, nullptr);
  auto* sample = node->GetComponent<RankSample>();
  ASSERT_NE(sample, nullptr);
  // The fraction is cut off, not rounded, so 12.7 shows 12. Converting a double beyond the 64-bit
  // range to an integer is undefined in C++, so huge and infinite figures have to be limited
  // before the conversion, and NaN, which compares false with every limit, needs its own result of
  // 0.
  const std::pair<double, const char*> cases[] = {
      {12.7, "12级"},
      {0, "0级"},
      {1e308, "9223372036854775807级"},
      {std::numeric_limits<double>::infinity(), "9223372036854775807级"},
      {-1e308, "-9223372036854775808级"},
      {std::numeric_limits<double>::quiet_NaN(), "0级"},
  };
  for (auto [value, shown] : cases) {
    RankRow row;
    row.rank = 4;
    row.name = "甲";
    row.value = value;
    sample->Show(row, "级");
    ASSERT_NE(sample->rankValue, nullptr);
    EXPECT_EQ(sample->rankValue->text, shown) << value;
  }
}

TEST_F(Ranking, TheFictionalPlayersOrderIsRepeatableAcrossRuns) {
  Open(EnumUIType::RankPanel);
  game().Frames(10);
  std::vector<std::string> first;
  // The player's own row is left out, so only the order of the others is compared.
  for (const RankRow& r : Panel()->rows())
    if (!r.mine) first.push_back(r.name);
  // Restarting boots the game anew, so the fixture's preparation is repeated here: a few frames to
  // boot, then a fresh record before the panel opens and reads it.
  game().Restart();
  game().Frames(3);
  LocalData::playerData = std::make_unique<PlayerData>();
  UIManager::Instance->OpenUI(EnumUIType::RankPanel);
  game().Frames(12);
  std::vector<std::string> second;
  for (const RankRow& r : Panel()->rows())
    if (!r.mine) second.push_back(r.name);
  EXPECT_EQ(first, second);
}

}  // namespace
