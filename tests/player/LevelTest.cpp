// The player level read from the experience total and the level table.
#include <limits>

#include "RulesFixture.h"

using namespace game;
using rules_test::RulesFixture;

namespace {

using Levels = RulesFixture;

TEST_F(Levels, RowHoldsItsStartButNotItsEnd) {
  // A level-0 row that no experience reaches, then 1: 0 .. 100, 2: 100 .. 300, 3: 300 .. 600.
  Tables({});
  struct Case {
    int32_t exp, level;
  };
  // The end of a row belongs to the next one, so 99 is level 1 and 100 level 2. From the end of
  // the last row, 600, the last level stays; negative totals read 0.
  for (Case c : {Case{0, 1}, Case{50, 1}, Case{99, 1}, Case{100, 2}, Case{150, 2}, Case{299, 2}, Case{300, 3},
                 Case{599, 3}, Case{600, 3}, Case{std::numeric_limits<int32_t>::max(), 3}, Case{-1, 0}, Case{-50, 0}}) {
    SCOPED_TRACE(c.exp);
    record().ExpCur = c.exp;
    EXPECT_EQ(record().GetLevel(), c.level);
  }
}

TEST_F(Levels, GapBetweenRowsReadsLevelZero) {
  // The rows cover 0 to 100 and 200 to 300, so 150 lies in neither. 300 is the end of the last row
  // and still gives level 3.
  Tables({{"Level_经验等级_Sheet", "ID,Level,经验值,到下级的经验值\n1000,0,-1,0\n1001,1,0,100\n1003,3,200,300\n"}});
  record().ExpCur = 150;
  EXPECT_EQ(record().GetLevel(), 0);
  record().ExpCur = 300;
  EXPECT_EQ(record().GetLevel(), 3);
}

TEST_F(Levels, NoTableReadsLevelZero) {
  // The sheet exists but has no rows below its header.
  Tables({{"Level_经验等级_Sheet", "ID,Level,经验值,到下级的经验值\n"}});
  record().ExpCur = 10;
  EXPECT_EQ(record().GetLevel(), 0);
}

}  // namespace
