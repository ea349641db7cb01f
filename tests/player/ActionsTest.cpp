// Action counters announced on the bus, and the achievements they reach.
#include "RulesFixture.h"
#include "engine/Node.h"

using namespace game;
using rules_test::RulesFixture;

namespace {

// Goes over the bus instead of calling the record, so these tests cover the registered listener as
// well as the counting. With set false the amount is added, with set true it replaces the count.
void Announce(ActionEnum code, int num, bool set) { EventCenter::Broadcast(EventType::ActionChange, code, num, set); }

class Counters : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    // Only the header row, so no achievement can fall due while the counters change. Sheets not
    // named here keep rows from elsewhere, which is why action codes still turn up below.
    Tables({{"Achivement_成就_Sheet", "Id,类型,稀有度,行为限制,名字,Icon,奖励,介绍\n"}});
  }
};

TEST_F(Counters, SetAndAdd) {
  struct Change {
    ActionEnum code;
    int num;
    bool set;
  };
  struct Case {
    const char* what;
    std::vector<Change> changes;
    ActionEnum code;
    int32_t counter;
  };
  const auto 关闭 = ActionEnum::累计关闭广告数量, 看 = ActionEnum::累计看广告总数量, 欺诈 = ActionEnum::解锁欺诈者;
  // A negative amount counts as 0 in both modes: 4 plus -3 stays 4, while setting -3 gives 0. A
  // missing counter starts from the amount itself, so setting and adding 7 both end at 7.
  const Case cases[] = {
      {"five closes add up", {{关闭, 1, false}, {关闭, 1, false}, {关闭, 1, false}, {关闭, 1, false}, {关闭, 1, false}}, 关闭, 5},
      {"setting twice keeps the value", {{欺诈, 1, true}, {欺诈, 1, true}}, 欺诈, 1},
      {"a negative amount adds nothing", {{看, 4, false}, {看, -3, false}}, 看, 4},
      {"a negative amount set gives 0", {{看, 4, false}, {看, -3, true}}, 看, 0},
      {"a missing counter is created with the amount, set or not", {{看, 7, true}}, 看, 7},
      {"a missing counter is created with the amount when added", {{看, 7, false}}, 看, 7},
      {"setting replaces what was added", {{关闭, 9, false}, {关闭, 2, true}}, 关闭, 2},
      {"a missing counter given a negative amount starts at 0", {{看, -8, false}}, 看, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new record for each case, otherwise the counts of the case before would be added to.
    LocalData::playerData = std::make_unique<PlayerData>();
    for (const Change& ch : c.changes) Announce(ch.code, ch.num, ch.set);
    // Counters are keyed by the decimal text of the enum value. The dictionary is read directly
    // because GetActionNum would itself create a missing counter.
    EXPECT_EQ(*record().actionDic.find(std::to_string(int(c.code))), c.counter);
  }
}

TEST_F(Counters, CountersStopAtTheLargestAmount) {
  Announce(ActionEnum::累计看广告总数量, std::numeric_limits<int>::max(), false);
  // A plain int addition would overflow here; the counter has to stay at its maximum.
  Announce(ActionEnum::累计看广告总数量, 1, false);
  EXPECT_EQ(record().GetActionNum(ActionEnum::累计看广告总数量), std::numeric_limits<int>::max());
}

TEST_F(Counters, ReadingAMissingCounterCreatesIt) {
  // Reading has a side effect: the missing counter is stored with 0, so it also shows up in the
  // key order from then on.
  EXPECT_EQ(record().GetActionNum(ActionEnum::累计跳过广告数量), 0);
  EXPECT_TRUE(record().actionDic.contains("5003"));
}

TEST_F(Counters, TheFirstCheckCreatesACounterForEveryActionOfTheTable) {
  Announce(ActionEnum::累计关闭广告数量, 2, false);
  // 5002 first (the change itself), then the table's codes in sheet order.
  EXPECT_EQ(record().actionDic.Keys(), (std::vector<std::string>{"5002", "5001", "5003", "5004", "5016"}));
  // Filling in the table's codes must not overwrite a counter that already exists: 5002 keeps its
  // 2 while the new ones start at 0.
  EXPECT_EQ(*record().actionDic.find("5002"), 2);
  EXPECT_EQ(*record().actionDic.find("5016"), 0);
}

TEST_F(Counters, ChangesWithoutARecordAreDropped) {
  // The listener stays registered while there is no record, so it has to cope with a null
  // playerData.
  LocalData::playerData.reset();
  Announce(ActionEnum::累计关闭广告数量, 1, false);  // before the game is entered: nothing to count in
  SUCCEED();
}

// 10: watch or close 10; 20 and 21 both need 3 closes; 30: 5 skips.
class Achievements : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    // A condition is written code_amount, and the parts between the bars are alternatives, so
    // 5001_10|5002_10 is met by either counter.
    Tables({{"Achivement_成就_Sheet", "Id,类型,稀有度,行为限制,名字,Icon,奖励,介绍\n"
                                     "10,1,1,5001_10|5002_10,十个广告,,10020_1,\n"
                                     "20,1,1,5002_3,三次关闭,,10020_1,\n"
                                     "21,1,1,5002_3,又三次关闭,,10020_1,\n"
                                     "30,1,1,5003_5,五次跳过,,10020_1,\n"}});
  }
  // Follows the dictionary's own order, which is the order of insertion, so one string checks the
  // ids, their flags and the sequence in which they were reached.
  std::string States() {
    std::string out;
    for (const auto& [id, claimed] : record().achivementDic) out += (out.empty() ? "" : " ") + id + (claimed ? ":claimed" : ":reached");
    return out;
  }
};

TEST_F(Achievements, AnyOneConditionReachesIt) {
  struct Case {
    const char* what;
    ActionEnum code;
    int num;
  };
  for (Case c : {Case{"ten watched", ActionEnum::累计看广告总数量, 10}, Case{"ten closed", ActionEnum::累计关闭广告数量, 10}}) {
    SCOPED_TRACE(c.what);
    LocalData::playerData = std::make_unique<PlayerData>();
    // In the second case 9 closes would already make 20 due and add its toast to the list. An
    // entry already in the dictionary is passed over.
    record().achivementDic.insert_or_assign("20", true);  // keep the others out of the way
    record().achivementDic.insert_or_assign("21", true);
    // Sets the counter to 9, one short of the threshold; adding 1 then makes exactly 10, which
    // must be enough.
    Announce(c.code, c.num - 1, true);
    EXPECT_FALSE(record().achivementDic.contains("10"));
    Announce(c.code, 1, false);
    EXPECT_TRUE(record().achivementDic.contains("10"));
    EXPECT_FALSE(*record().achivementDic.find("10"));
  }
  // The toasts outlive the replaced records, so both cases have left their line here.
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"十个广告达成", "十个广告达成"}));
}

TEST_F(Achievements, OnlyOneIsReachedPerCheckInSheetOrder) {
  // Three closes make 20 and 21 due together, but a check reaches one achievement and stops.
  Announce(ActionEnum::累计关闭广告数量, 3, false);
  EXPECT_EQ(States(), "20:reached");
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"三次关闭达成"}));
  // The next change of any counter reaches the next one that is due.
  Announce(ActionEnum::累计跳过广告数量, 1, false);
  // The skip counter stands at 1, far from the 5 that 30 needs. 21 is reached because each change
  // checks the whole sheet, not just the conditions of the changed counter.
  EXPECT_EQ(States(), "20:reached 21:reached");
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"三次关闭达成", "又三次关闭达成"}));
  Announce(ActionEnum::累计跳过广告数量, 1, false);
  EXPECT_EQ(Toasts().size(), 2u);
}

TEST_F(Achievements, DueTogetherAcrossCounters) {
  // Written straight into the dictionary, so no event is sent and no check runs yet.
  record().actionDic.insert_or_assign("5003", 5);
  record().actionDic.insert_or_assign("5001", 10);
  Announce(ActionEnum::累计关闭广告数量, 3, false);  // 10, 20, 21 and 30 are all due now
  // Adding 0 leaves the count at 3 but still runs a check, which brings the next due achievement.
  Announce(ActionEnum::累计关闭广告数量, 0, false);
  Announce(ActionEnum::累计关闭广告数量, 0, false);
  EXPECT_EQ(States(), "10:reached 20:reached 21:reached");
  Announce(ActionEnum::累计关闭广告数量, 0, false);
  EXPECT_EQ(States(), "10:reached 20:reached 21:reached 30:reached");
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"十个广告达成", "三次关闭达成", "又三次关闭达成", "五次跳过达成"}));
}

TEST_F(Achievements, ClaimedOnesAreNeverReportedAgain) {
  record().achivementDic.insert_or_assign("20", true);
  Announce(ActionEnum::累计关闭广告数量, 50, false);
  Announce(ActionEnum::累计关闭广告数量, 50, false);
  Announce(ActionEnum::累计关闭广告数量, 50, false);
  // 20 keeps its first place and its claimed flag. The first two checks reach 10 and 21, and the
  // third finds nothing left.
  EXPECT_EQ(States(), "20:claimed 10:reached 21:reached");
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"十个广告达成", "又三次关闭达成"}));
}

TEST_F(Achievements, UnreadableConditionIsSkippedAndReportedOnce) {
  Tables({{"Achivement_成就_Sheet", "Id,类型,稀有度,行为限制,名字,Icon,奖励,介绍\n"
                                   "40,1,1,,坏的,,10020_1,\n"
                                   "41,1,1,5002_1,一次关闭,,10020_1,\n"}});
  // Both checks come across row 40, whose condition is empty, yet the error may be written once
  // only. Row 41 behind it must still be reached.
  Announce(ActionEnum::累计关闭广告数量, 1, false);
  Announce(ActionEnum::累计关闭广告数量, 1, false);
  EXPECT_EQ(States(), "41:reached");
  EXPECT_EQ(ErrorLinesContaining("成就 40 的行为限制读不出"), 1);
}

}  // namespace

namespace {

TEST_F(Counters, TheCounterListensUntilItsManagerIsDestroyed) {
  ASSERT_TRUE(EventCenter::GetListenerExistence(EventType::ActionChange));
  ActionManager::ins->node()->Destroy();
  // The manager's instance pointer and its listener are checked after a frame has run, not
  // straight after Destroy.
  Frames(1);
  EXPECT_EQ(ActionManager::ins, nullptr);
  EXPECT_FALSE(EventCenter::GetListenerExistence(EventType::ActionChange));
}

}  // namespace
