// Paying, using and announcing items and experience.
#include <limits>

#include "RulesFixture.h"
#include "support/GameHarness.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

using namespace game;
using rules_test::RulesFixture;

namespace {

class Inventory : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    // Names no sheet, so the tests work with the item rows the fixture brings along, among them
    // 1001, 1002 and the experience item 10010.
    Tables({});
  }
  // Listens to ExpChange and BackChange, noting the experience and inventory each one sees.
  void Listen() {
    // The text is built while the event is being sent, so it shows how far the payment had got at
    // that point.
    EventCenter::AddListener(EventType::ExpChange, CallBack<>(this, [this] {
      seen.push_back("ExpChange exp=" + std::to_string(record().ExpCur) + " inv=" + RulesFixture::Inventory());
    }));
    EventCenter::AddListener(EventType::BackChange, CallBack<>(this, [this] {
      seen.push_back("BackChange exp=" + std::to_string(record().ExpCur) + " inv=" + RulesFixture::Inventory());
    }));
  }
  // In order of arrival; comparing the whole vector checks the sequence and also that no further
  // event was sent.
  std::vector<std::string> seen;
};

TEST_F(Inventory, AddAndUseItems) {
  struct Step {
    const char* what;
    bool add;
    int32_t id, num;
    std::string inventory;  // afterwards
    std::string error;      // the error line written, if any
  };
  // The steps share one inventory, so each result is the start of the next and their order
  // matters. A refused use changes nothing, using up an item removes its entry, but adding 0 or a
  // negative amount keeps one: 0 plus -2 gives -2.
  const Step steps[] = {
      {"add 3 A to an empty inventory", true, 1001, 3, "1001:3", ""},
      {"add 3 A again", true, 1001, 3, "1001:6", ""},
      {"use 7 A while 6 are held", false, 1001, 7, "1001:6", "1001 数量不足 6 < 7  "},
      {"use B, which is not held", false, 1002, 1, "1001:6", "不包含 1002 "},
      {"add 0 of B still makes its entry", true, 1002, 0, "1001:6 1002:0", ""},
      {"use 2 A leaves 4", false, 1001, 2, "1001:4 1002:0", ""},
      {"use all 4 A removes the entry", false, 1001, 4, "1002:0", ""},
      {"add -2 of B lowers it", true, 1002, -2, "1002:-2", ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Cleared for each step, so an error line can't be counted again in a later one.
    engine::Log::ClearMemory();
    if (s.add)
      record().AddItem(s.id, s.num);
    else
      record().UseItem(s.id, s.num);
    EXPECT_EQ(RulesFixture::Inventory(), s.inventory);
    if (!s.error.empty()) EXPECT_EQ(ErrorLines(s.error), 1);
    else EXPECT_EQ(ErrorLinesContaining(""), 0);
  }
}

TEST_F(Inventory, AmountsStopAtTheEndsOfTheirRange) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  record().AddItem(1001, kMax - 1);
  // The sum would be four past the largest int32, so the amount must stop at the maximum instead
  // of wrapping to a negative one.
  record().AddItem(1001, 5);
  EXPECT_EQ(*record().backpackDic.find("1001"), kMax);
  record().ExpCur = kMax - 10;
  // Experience has the same limit on both ways in, here through the item map and below through
  // AddExp.
  record().AddItems({{10010, 50}});
  EXPECT_EQ(record().ExpCur, kMax);
  record().AddExp(1);
  EXPECT_EQ(record().ExpCur, kMax);
}

TEST_F(Inventory, RewardOfExperienceAndAnItem) {
  Listen();
  record().ExpCur = 7;
  // 10010 is paid into the experience total, 7 + 50 = 57, and not into the inventory.
  record().GetReward({{10010, 50}, {1001, 2}});
  EXPECT_EQ(record().ExpCur, 57);
  EXPECT_EQ(RulesFixture::Inventory(), "1001:2");
  // Experience is announced before the inventory is filled, the inventory after.
  EXPECT_EQ(seen, (std::vector<std::string>{"ExpChange exp=57 inv=", "BackChange exp=57 inv=1001:2"}));

  // The reward screen is looked up after frames have run, not right after the payment.
  Frames();
  RewardPanel* screen = RewardScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->data.title, "奖励");
  // The sentence leaves out the experience, while the item list below still carries it as its
  // first line.
  EXPECT_EQ(testsupport::Plain(screen->data.content), "恭喜获得  苹果X2 ");
  ASSERT_EQ(screen->data.items.size(), 2u);
  EXPECT_EQ(screen->data.items[0].itemId, 10010);
  EXPECT_EQ(screen->data.items[0].num, 50);
  EXPECT_EQ(screen->data.items[1].itemId, 1001);
  EXPECT_EQ(screen->data.items[1].num, 2);
  for (const ItemData& line : screen->data.items) {
    EXPECT_EQ(line.from, EnumUIType::none);
    EXPECT_EQ(line.data, nullptr);  // only the id and the amount are set
  }
  // The data handed to the screen was checked above; from here on it is what the widgets show,
  // with one list row for each item line.
  EXPECT_EQ(screen->title_txt->text, "奖励");
  EXPECT_EQ(testsupport::Plain(screen->content_txt->text), "恭喜获得  苹果X2 ");
  EXPECT_EQ(screen->rect->count(), 2);
}

TEST_F(Inventory, RewardOfNegativeExperienceOnly) {
  Listen();
  record().ExpCur = 30;
  // The negative amount is ignored and the total stays 30, but the reward as such still goes
  // through: both events are sent and a screen opens with its one line.
  record().GetReward({{10010, -5}});
  EXPECT_EQ(record().ExpCur, 30);
  EXPECT_EQ(seen, (std::vector<std::string>{"ExpChange exp=30 inv=", "BackChange exp=30 inv="}));
  Frames();
  ASSERT_NE(RewardScreen(), nullptr);
  EXPECT_EQ(testsupport::Plain(RewardScreen()->data.content), "恭喜获得 ");
  EXPECT_EQ(RewardScreen()->data.items.size(), 1u);
  EXPECT_TRUE(record().backpackDic.empty());  // experience never enters the inventory
}

TEST_F(Inventory, EmptyRewardDoesNothing) {
  Listen();
  // An empty map ends the payment at once, unlike a reward that merely changes nothing.
  record().GetReward({});
  Frames();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(RewardScreen(), nullptr);
  EXPECT_EQ(RewardOpenings(), 0);
}

TEST_F(Inventory, SilentPaymentAnnouncesOnlyExperience) {
  Listen();
  // The experience stands second in the map, yet its event sees an empty inventory, so it is paid
  // before any item. AddItems sends no BackChange and opens no screen.
  record().AddItems({{1001, 4}, {10010, 12}, {1002, 1}});
  Frames();
  EXPECT_EQ(record().ExpCur, 12);
  EXPECT_EQ(RulesFixture::Inventory(), "1001:4 1002:1");
  EXPECT_EQ(seen, (std::vector<std::string>{"ExpChange exp=12 inv="}));
  EXPECT_EQ(RewardOpenings(), 0);

  seen.clear();
  record().AddItems({{1001, 1}});
  EXPECT_TRUE(seen.empty());  // no experience in the map: no event at all
}

TEST_F(Inventory, UnknownItemsAreSkippedWithAnErrorLine) {
  // An unknown id drops only its own entry; the other items in the same map are still paid.
  record().AddItems({{1001, 1}, {999, 5}});
  EXPECT_EQ(RulesFixture::Inventory(), "1001:1");
  EXPECT_EQ(ErrorLines("道具表中没有道具 999 , 跳过这一项"), 1);

  record().GetReward({{998, 3}, {1002, 2}});
  EXPECT_EQ(RulesFixture::Inventory(), "1001:1 1002:2");
  EXPECT_EQ(ErrorLines("道具表中没有道具 998 , 跳过这一项"), 1);
  Frames();
  ASSERT_NE(RewardScreen(), nullptr);
  EXPECT_EQ(testsupport::Plain(RewardScreen()->data.content), "恭喜获得  香蕉X2 ");
  // The unknown item is missing from the screen's lines as well, so the player isn't shown
  // something that was not paid.
  ASSERT_EQ(RewardScreen()->data.items.size(), 1u);
  EXPECT_EQ(RewardScreen()->data.items[0].itemId, 1002);
}

TEST_F(Inventory, AddExpIgnoresNegativeAmountsAndAnnouncesNothing) {
  Listen();
  // AddExp changes the total without an event, whereas AddItems announces the experience it pays.
  // A caller that needs listeners told can't rely on AddExp alone.
  record().AddExp(20);
  record().AddExp(-5);
  record().AddExp(0);
  EXPECT_EQ(record().ExpCur, 20);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
