/*
 * Checks two kinds of drop lookup: weighted pools pay the row whose interval holds a given draw,
 * and the pool table gives a row and its fixed items by id. An interval includes its left edge but
 * not its right. The draw is an argument, so the results do not depend on chance.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"

using namespace game;

namespace {

const char* kWeightedHeader = "id,概率区间左,概率区间右,道具\n";

TEST(WeightedDraw, IntervalEdges) {
  // The three pools differ in shape: intervals that meet at 5000, a zero-width row with a gap from
  // 8000 on, and an overlap from 4000 to 6000.
  TableFixture t(Sheets{
      {"Drop_Banner掉落池_Sheet", std::string(kWeightedHeader) + "1,0,5000,10020_1\n2,5000,10000,10020_2|10010_3\n"},
      {"Drop_原生掉落池_Sheet", std::string(kWeightedHeader) + "1,0,0,10020_9\n2,0,8000,10020_1\n"},
      {"Drop_插屏掉落池_Sheet", std::string(kWeightedHeader) + "1,0,6000,10020_1\n2,4000,10000,10020_2\n"},
  });
  struct Case {
    int draw;
    ItemMap expected;
  };
  auto& banner = *t.holder.Banner掉落池Data;
  for (const Case& c : {Case{0, {{10020, 1}}}, Case{4999, {{10020, 1}}}, Case{5000, {{10020, 2}, {10010, 3}}},
                        Case{9999, {{10020, 2}, {10010, 3}}}, Case{10000, {}}, Case{-1, {}}})
    EXPECT_EQ(banner.GetItems(c.draw), c.expected) << c.draw;

  auto& native = *t.holder.原生掉落池Data;
  EXPECT_EQ(native.GetItems(0), (ItemMap{{10020, 1}}));  // [0, 0) is never drawn
  EXPECT_TRUE(native.GetItems(8000).empty());            // past the last interval nothing pays
  EXPECT_TRUE(native.GetItems(9999).empty());

  auto& interstitial = *t.holder.插屏掉落池Data;
  EXPECT_EQ(interstitial.GetItems(5000), (ItemMap{{10020, 1}}));  // the earlier row wins an overlap
  // 6000 is just outside the first row, so the second one pays.
  EXPECT_EQ(interstitial.GetItems(6000), (ItemMap{{10020, 2}}));
}

TEST(WeightedDraw, EachDrawIsANewMap) {
  TableFixture t(Sheets{{"Drop_通用掉落池_Sheet", std::string(kWeightedHeader) + "1,0,10000,10020_1\n"}});
  ItemMap a = t.holder.通用掉落池Data->GetItems(3);
  a[10020] = 99;
  EXPECT_EQ(t.holder.通用掉落池Data->GetItems(3), (ItemMap{{10020, 1}}));
}

TEST(PoolTable, FixedDropsAndMissingPools) {
  TableFixture t(Sheets{{"Drop_掉落池子_Sheet",
                   "id,类型,池子名称,随机数量,固定掉落,需要时长\n120,2,Banner,1,10010_1|23101_2,5\n130,1,空,3,,0\n"}});
  auto& pools = *t.holder.掉落池子Data;
  auto [row, items] = pools.GetItems(120);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->需要时长(), 5);
  EXPECT_EQ(items, (ItemMap{{10010, 1}, {23101, 2}}));
  auto missing = pools.GetItems(999);
  EXPECT_EQ(missing.first, nullptr);
  EXPECT_TRUE(missing.second.empty());
  // Pool 130 exists but its fixed-drop cell is empty, which is a data error, while an unknown pool
  // simply answers null and no items.
  EXPECT_THROW(pools.GetItems(130), DataError);
}

}  // namespace
