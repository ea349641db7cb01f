// Stars of the timed levels and the first-time payment of each tier.
#include "RulesFixture.h"
#include "support/GameHarness.h"

using namespace game;
using rules_test::RulesFixture;

namespace {

constexpr const char* kHurdleHeader = "关卡,名字,解释,时间,一星数量,一星奖励,二星数量,二星奖励,三星数量,三星奖励,广告生成数量\n";

// Level 1: thresholds 5 / 10 / 15; one star pays 10 苹果, two stars 5 苹果 and 2 香蕉, three stars
// 30 金币 and 40 experience. Level 2 has thresholds that do not rise; level 3 an empty one-star reward.
class Hurdles : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    Tables({{"Hurdle_时间关卡_Sheet", std::string(kHurdleHeader) +
                                         "1,第1关,,30,5,1001_10,10,1001_5|1002_2,15,10020_30|10010_40,4\n"
                                         "2,第2关,,30,8,1001_1,4,1001_1,6,1001_1,4\n"
                                         "3,第3关,,30,1,,2,1002_1,3,1002_1,4\n"}});
    EventCenter::AddListener(EventType::HurdleChange, CallBack<>(this, [this] { ++hurdleChanges; }));
  }
  // The reward lines of the last reward screen: "id:amount" in order.
  std::string RewardLines() {
    Frames();
    RewardPanel* screen = RewardScreen();
    if (!screen) return "(no reward screen)";
    std::string out;
    for (const ItemData& line : screen->data.items) out += (out.empty() ? "" : " ") + std::to_string(line.itemId) + ":" + std::to_string(line.num);
    return out;
  }
  std::string Flags(int level) {
    const Hurdlelife* life = record().hurdleDic.find(std::to_string(level));
    if (!life) return "none";
    return std::string(life->首次达到一星 ? "1" : "-") + (life->首次达到二星 ? "2" : "-") + (life->首次达到三星 ? "3" : "-");
  }
  void CloseReward() {
    ui->CloseUI(EnumUIType::RewardPanel);
    Frames();
  }
  int hurdleChanges = 0;
};

TEST_F(Hurdles, StarsFromTheClosedAds) {
  struct Case {
    int level, closed, stars;
  };
  for (Case c : {Case{1, 0, 0}, Case{1, 4, 0}, Case{1, 5, 1}, Case{1, 9, 1}, Case{1, 10, 2}, Case{1, 14, 2}, Case{1, 15, 3},
                 Case{1, 99, 3},
                 // Thresholds tested from three stars down: 4 closes meet the two-star 4 first.
                 Case{2, 3, 0}, Case{2, 4, 2}, Case{2, 5, 2}, Case{2, 6, 3}, Case{2, 8, 3}}) {
    SCOPED_TRACE(std::to_string(c.level) + ": " + std::to_string(c.closed));
    EXPECT_EQ(HurdleManager::GetState(c.level, c.closed), c.stars);
  }
  EXPECT_EQ(HurdleManager::GetState(77, 100), 0);
  EXPECT_EQ(ErrorLines("时间关卡表中没有关卡 77"), 1);
}

TEST_F(Hurdles, TierRewardsWithTheirItemRows) {
  OrderedMap<int, ItemData> two = HurdleManager::GetReward(1, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two.at(1001).num, 5);
  ASSERT_NE(two.at(1001).data, nullptr);
  EXPECT_EQ(two.at(1001).data->名字(), "苹果");
  EXPECT_EQ(two.at(1002).itemId, 1002);
  for (int star : {0, 4, -1}) EXPECT_TRUE(HurdleManager::GetReward(1, star).empty()) << star;
}

TEST_F(Hurdles, EachTierPaysOnce) {
  // First play with two stars: the two lower tiers together, two before one, in one screen.
  record().ChangeStar(1, 2);
  EXPECT_EQ(Flags(1), "12-");
  EXPECT_EQ(RewardLines(), "1001:15 1002:2");
  EXPECT_EQ(testsupport::Plain(RewardScreen()->data.content), "恭喜获得  苹果X15  香蕉X2 ");
  EXPECT_EQ(RewardOpenings(), 1);
  EXPECT_EQ(HurdleManager::ShownStars(record(), 1), 2);
  CloseReward();

  // Again with three: only the three-star tier.
  record().ChangeStar(1, 3);
  EXPECT_EQ(Flags(1), "123");
  EXPECT_EQ(RewardLines(), "10020:30 10010:40");
  EXPECT_EQ(record().ExpCur, 40);
  EXPECT_EQ(RulesFixture::Inventory(), "1001:15 1002:2 10020:30");
  CloseReward();

  // Again with one: nothing is paid, the change is still announced.
  record().ChangeStar(1, 1);
  Frames();
  EXPECT_EQ(RewardScreen(), nullptr);
  EXPECT_EQ(RewardOpenings(), 2);
  EXPECT_EQ(hurdleChanges, 3);
  EXPECT_EQ(HurdleManager::ShownStars(record(), 1), 3);
}

TEST_F(Hurdles, ThreeStarsAtOnceReadThreeTwoOne) {
  record().ChangeStar(1, 3);
  EXPECT_EQ(RewardLines(), "10020:30 10010:40 1001:15 1002:2");
}

TEST_F(Hurdles, NoStarsRecordsTheLevelAndPaysNothing) {
  EXPECT_EQ(HurdleManager::ShownStars(record(), 1), 0);
  record().ChangeStar(1, 0);
  Frames();
  EXPECT_EQ(Flags(1), "---");
  EXPECT_EQ(HurdleManager::ShownStars(record(), 1), 0);
  EXPECT_EQ(RewardOpenings(), 0);
  EXPECT_EQ(hurdleChanges, 1);
}

TEST_F(Hurdles, UnreadableTierStaysUnpaid) {
  record().ChangeStar(3, 2);
  EXPECT_EQ(Flags(3), "-2-");
  EXPECT_EQ(RewardLines(), "1002:1");
  EXPECT_EQ(ErrorLinesContaining("关卡 3 的一星奖励读不出"), 1);
}

}  // namespace
