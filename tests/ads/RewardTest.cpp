// Drops of a watched ad: the pools of its slot, time pools, the weighted draws and the bonuses.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "data/TableFixture.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/ads/AdsManager.h"
#include "game/player/LocalData.h"

using namespace game;

namespace {

// Each weighted table pays one item of its own on every draw, so a reward shows which pools drew.
const Sheets kTables = {
    {"Ads_广告位类型_Sheet",
     "id,五大类型,细分类型,广告位id,广告名字,宽,高,比例,掉落池1,掉落池2\n"
     "60001,3,1,two|two-b,两池,600,90,6.667,120,121\n"
     "60002,3,2,time,时间池,600,90,6.667,120,0\n"
     "60003,3,3,twice,同池两次,600,90,6.667,119,119\n"
     "60004,3,4,other,表外池,600,90,6.667,130,0\n"
     "60005,3,5,emptyfixed,空固定,600,90,6.667,131,121\n"
     "60006,3,6,missing,缺池,600,90,6.667,999,121\n"
     "60007,3,7,zero,零时长,600,90,6.667,118,0\n"},
    {"Drop_掉落池子_Sheet",
     "id,类型,池子名称,随机数量,固定掉落,需要时长\n"
     "118,2,零时长,1,1005_1,0\n"
     "119,1,插屏,1,10020_1,0\n"
     "120,2,时间池,2,1001_1,30\n"
     "121,1,普通,1,1002_3,0\n"
     "130,1,表外,3,1003_1,0\n"
     "131,1,空固定,2,,0\n"},
    {"Drop_通用掉落池_Sheet", "id,概率区间左,概率区间右,道具\n1,0,10000,2001_1\n"},
    {"Drop_纯享掉落池_Sheet", "id,概率区间左,概率区间右,道具\n1,0,10000,2005_1\n"},
    {"Drop_插屏掉落池_Sheet", "id,概率区间左,概率区间右,道具\n1,0,10000,2004_1\n"},
    {"Drop_Banner掉落池_Sheet", "id,概率区间左,概率区间右,道具\n1,0,10000,2002_1\n"},
    {"Drop_原生掉落池_Sheet", "id,概率区间左,概率区间右,道具\n1,0,10000,2003_1\n"},
};

class RewardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::ClearMemory();
    engine::Random::Seed(3);
    LocalData::skillContent.reset();
  }
  void TearDown() override { LocalData::skillContent.reset(); }
  SkillContent& Skills() {
    if (!LocalData::skillContent) LocalData::skillContent = std::make_unique<SkillContent>();
    return *LocalData::skillContent;
  }
  static int Errors(const std::string& fragment) {
    int n = 0;
    for (auto& l : engine::Log::Lines())
      n += l.level == engine::LogLevel::Error && l.text.find(fragment) != std::string::npos;
    return n;
  }
  TableFixture tables{kTables};
  AdsManager ads;
};

TEST_F(RewardTest, PoolsOfTheSlot) {
  struct Case {
    const char* id;
    int time;
    ItemMap expected;
  };
  for (const Case& c : {
           // Fixed drops of both pools first, then each pool's draws; the time pool pays per 30 s.
           Case{"two", 60, {{1001, 2}, {1002, 3}, {2002, 4}, {2003, 1}}},
           Case{"two-b", 30, {{1001, 1}, {1002, 3}, {2002, 2}, {2003, 1}}},
           Case{"two", 29, {{1002, 3}, {2003, 1}}},
           Case{"two", 1, {{1002, 3}, {2003, 1}}},
           Case{"time", 89, {{1001, 2}, {2002, 4}}},
           Case{"time", 0, {}},
           // A pool named twice takes part twice.
           Case{"twice", 1, {{10020, 2}, {2004, 2}}},
           // A pool outside the five weighted tables pays its fixed drops only.
           Case{"other", 1, {{1003, 1}}},
           // A missing pool, and a time pool of 0 seconds, pay nothing.
           Case{"missing", 5, {{1002, 3}, {2003, 1}}},
           Case{"zero", 600, {}},
       })
    EXPECT_EQ(ads.Reward(c.id, c.time), c.expected) << c.id << " " << c.time;
  EXPECT_EQ(Errors("Reward"), 0);
}

TEST_F(RewardTest, APoolWithoutFixedDropsDrawsNothing) {
  // Its empty fixed-drop text does not parse: the pool is left out, with an error, and the other
  // pool still pays.
  EXPECT_EQ(ads.Reward("emptyfixed", 1), (ItemMap{{1002, 3}, {2003, 1}}));
  EXPECT_EQ(Errors("掉落池 131"), 1);
}

TEST_F(RewardTest, APlacementOfNoSlotGetsNothingAndAnErrorNamingIt) {
  EXPECT_TRUE(ads.Reward("n0-such-placement", 60).empty());
  EXPECT_EQ(Errors("n0-such-placement"), 1);
}

TEST_F(RewardTest, EveryDropGetsTheSkillBonuses) {
  // Each of the 5 entries gets +1 per pass: 1001 twice (time pool, 60 s), 2002 four times.
  Skills().物品掉落数量 = 1;
  EXPECT_EQ(ads.Reward("two", 60), (ItemMap{{1001, 4}, {1002, 4}, {2002, 8}, {2003, 2}}));
}

TEST_F(RewardTest, AddItemsWithBonuses) {
  struct Case {
    float exp, flat, doubling;
    ItemMap items;
    int 倍率;
    ItemMap expected;
  };
  for (const Case& c : {
           Case{0.5f, 1, 0, {{10010, 10}}, 1, {{10010, 16}}},
           Case{0.5f, 1, 1, {{10010, 10}}, 1, {{10010, 32}}},
           Case{0.5f, 1, 0, {{1001, 3}}, 1, {{1001, 4}}},
           Case{0.5f, 1, 1, {{1001, 3}}, 1, {{1001, 8}}},
           Case{0.5f, 0, 0, {{10020, 10}, {10030, 4}, {10040, 4}}, 1, {{10020, 15}, {10030, 6}, {10040, 4}}},
           // The flat bonus comes once per entry and pass.
           Case{0, 1, 0, {{1001, 3}}, 3, {{1001, 12}}},
           Case{0, 3.5f, 0, {{1001, 1}}, 1, {{1001, 4}}},
           Case{0, 1, 0, {{1001, -5}}, 1, {{1001, -4}}},
           Case{0, 1, 1, {{1001, 3}}, 0, {}},
           Case{0, 1, 1, {{1001, 3}}, -2, {}},
       }) {
    Skills().经验加成 = c.exp;
    Skills().物品掉落数量 = c.flat;
    Skills().看广告翻倍概率 = c.doubling;
    ItemMap out;
    ads.AddItems(c.items, out, c.倍率);
    EXPECT_EQ(out, c.expected) << c.items.begin()->first << " x" << c.倍率;
  }
}

TEST_F(RewardTest, AddItemsAddsToWhatIsThere) {
  ItemMap out{{1002, 5}, {1001, 1}};
  ads.AddItems({{1001, 3}, {1003, 2}}, out, 2);
  EXPECT_EQ(out, (ItemMap{{1002, 5}, {1001, 7}, {1003, 4}}));
}

TEST_F(RewardTest, OneDoublingDrawPerEntryAndPass) {
  Skills().看广告翻倍概率 = 0.5f;
  std::mt19937_64 copy = engine::Random::Engine();
  std::uniform_int_distribution<int> d(0, 99);
  // Passes in order, entries in map order: (1001 pass 1), (1002 pass 1), (1001 pass 2), (1002 pass 2).
  int expect1001 = 0, expect1002 = 0;
  for (int pass = 0; pass < 2; ++pass) {
    expect1001 += d(copy) < 50 ? 2 : 1;
    expect1002 += d(copy) < 50 ? 20 : 10;
  }
  ItemMap out;
  ads.AddItems({{1001, 1}, {1002, 10}}, out, 2);
  EXPECT_EQ(out, (ItemMap{{1001, expect1001}, {1002, expect1002}}));
  EXPECT_EQ(d(copy), d(engine::Random::Engine())) << "exactly four draws were made";
}

TEST_F(RewardTest, StartValuesBeforeTheMainHubHasOpened) {
  ASSERT_EQ(LocalData::skillContent, nullptr);
  ItemMap out;
  ads.AddItems({{10010, 10}}, out, 1);
  EXPECT_EQ(out, (ItemMap{{10010, 10}}));
}

}  // namespace
