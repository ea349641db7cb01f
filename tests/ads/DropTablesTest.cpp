// The reward's own reading of the drop tables answers exactly what the tables' GetItems answer.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "game/data/DropTables.h"

using namespace game;

namespace {

// The draw value runs from -1 to 10000, so a value below zero and the round upper end are compared
// as well as those between. The ASSERT forms stop at the first difference, where EXPECT could
// print up to 50010 failures.
TEST(DropTables, SameAnswersAsTheTablesForEveryDrawOfTheShippedPools) {
  TableFixture t(ads_test::ShippedTables());
  GameDataManager& g = t.holder;
  DropTables drops;
  for (int k = -1; k <= 10000; ++k) {
    ASSERT_EQ(drops.Draw(g, 117, k), g.通用掉落池Data->GetItems(k)) << k;
    ASSERT_EQ(drops.Draw(g, 118, k), g.纯享掉落池Data->GetItems(k)) << k;
    ASSERT_EQ(drops.Draw(g, 119, k), g.插屏掉落池Data->GetItems(k)) << k;
    ASSERT_EQ(drops.Draw(g, 120, k), g.Banner掉落池Data->GetItems(k)) << k;
    ASSERT_EQ(drops.Draw(g, 121, k), g.原生掉落池Data->GetItems(k)) << k;
  }
  EXPECT_TRUE(drops.Draw(g, 130, 5).empty());
  // The loop below walks the dictionary itself instead of going through GetItems, so the table is
  // loaded by hand first.
  g.掉落池子Data->LoadData();
  ASSERT_FALSE(g.掉落池子Data->掉落池子DataDic->empty());
  for (const auto& [id, row] : *g.掉落池子Data->掉落池子DataDic) {
    auto [pool, fixed] = drops.Pool(g, id);
    auto [expectedRow, expected] = g.掉落池子Data->GetItems(id);
    // Both sides are row pointers, so this asks for the very same row and not an equal copy.
    EXPECT_EQ(pool, expectedRow) << id;
    EXPECT_EQ(*fixed, expected) << id;
  }
  // An unknown id gives a null row but still a valid pointer to an empty map, so a caller may
  // dereference the second part unchecked.
  auto [missing, nothing] = drops.Pool(g, 999);
  EXPECT_EQ(missing, nullptr);
  EXPECT_TRUE(nothing->empty());
}

// One DropTables outlives the first set of tables. Pool 117 with draw 3 must then pay 10010_7 from
// the second set, not the 10020_1 it read before.
TEST(DropTables, AReloadedTableIsReadAfresh) {
  DropTables drops;
  {
    TableFixture t(Sheets{{"Drop_通用掉落池_Sheet", "id,概率区间左,概率区间右,道具\n1,0,10000,10020_1\n"}});
    EXPECT_EQ(drops.Draw(t.holder, 117, 3), (ItemMap{{10020, 1}}));
  }
  TableFixture t(Sheets{{"Drop_通用掉落池_Sheet", "id,概率区间左,概率区间右,道具\n1,0,10000,10010_7\n"}});
  EXPECT_EQ(drops.Draw(t.holder, 117, 3), (ItemMap{{10010, 7}}));
}

TEST(DropTables, TextsThatDoNotParseFailEveryTime) {
  TableFixture t(
      Sheets{{"Drop_通用掉落池_Sheet", "id,概率区间左,概率区间右,道具\n1,0,10000,10020-1\n"},
             {"Drop_掉落池子_Sheet", "id,类型,池子名称,随机数量,固定掉落,需要时长\n117,1,坏,1,,0\n"}});
  DropTables drops;
  // The second pass shows that a failed parse leaves nothing behind that would answer the next
  // call.
  for (int i = 0; i < 2; ++i) {
    EXPECT_THROW(drops.Draw(t.holder, 117, 1), DataError);
    EXPECT_THROW(drops.Pool(t.holder, 117), DataError);
  }
}

}  // namespace
