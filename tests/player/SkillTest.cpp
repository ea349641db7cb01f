// The skill effects of the current occupation at the player's level.
#include <cmath>
#include <cstring>
#include <limits>

#include "RulesFixture.h"

using namespace game;
using rules_test::RulesFixture;

namespace {

// One level per 10 experience from level 1 on: experience 10 × (L - 1) + 1 is level L.
constexpr const char* kTenPerLevel =
    "ID,Level,经验值,到下级的经验值\n1000,0,-1,0\n1001,1,0,10\n1002,2,10,20\n1003,3,20,30\n1004,4,30,40\n"
    "1005,5,40,50\n1006,6,50,60\n1007,7,60,70\n1008,8,70,80\n1009,9,80,90\n1010,10,90,100\n1011,11,100,110\n"
    "1012,12,110,120\n";
// The last five columns are base count, base rate, count per level, rate per level and full-level
// effect. The rows below fill either the count pair or the rate pair and leave the other at 0.
constexpr const char* kSkillHeader = "ID,技能名称,Icon,技能介绍,MaxLv,基础数,基础率,升级数,升级率,满级效果\n";

class Skills : public RulesFixture {
 protected:
  // Occupation 2003 with the given skills over a table of the given skill rows.
  void Occupation(const std::string& skillRows, int s1, int s2, int s3) {
    // The level table is passed explicitly, so the fixture's default one is not put in its place.
    // Tests pass 0 for the skill slots they do not use.
    Tables({{"Level_经验等级_Sheet", kTenPerLevel},
            {"Skill_技能列表_Sheet", std::string(kSkillHeader) + skillRows},
            {"Worker_职业_Sheet", "ID,头像灰,头像亮,名称,职业介绍,技能1,技能2,技能3\n2003,g,l,广告怨种,介绍," +
                                      std::to_string(s1) + "," + std::to_string(s2) + "," + std::to_string(s3) + "\n"}});
    record().worktype = 2003;
  }
  // Lands on the lower bound of a level's row: level 5 gives 40, level 1 gives 0. Level 0 has a
  // row of its own starting at -1. The table ends at level 12.
  void AtLevel(int level) { record().ExpCur = level == 0 ? -1 : 10 * (level - 1); }
  const SkillContent& Effects() {
    // CheckData rebuilds the effects from the occupation, the skill rows and the current level.
    // Each rebuild installs a new object, so a reference from an earlier call must not be read
    // after the next one.
    SkillManager::ins->CheckData();
    return *LocalData::skillContent;
  }
};

TEST_F(Skills, FormulaAtLevelsAroundMaxLv) {
  struct Case {
    const char* skillRow;
    int skill;
    float SkillContent::*field;
    int level;
    float value;
  };
  const char* rate10 = "1106,翻倍,i,t,10,0,0.05,0,0.01,0.15\n";
  const char* rate5 = "1106,翻倍,i,t,5,0,0.05,0,0.01,0.15\n";
  const char* count = "1003,数量,i,t,80,1,0,0.5,0,0\n";
  const char* countMax3 = "1105,跳过,i,t,3,1,0,0.5,0,0\n";
  // The value is base + x × step, where x is the level up to MaxLv and 10 above it. For the count
  // row at level 5 that is 1 + 5 × 0.5 = 3.5. The countMax3 row gives 1 + 3 × 0.5 = 2.5 at level 3
  // but 1 + 10 × 0.5 = 6 at level 4, although its full-level column is 0: that column does not
  // supply the value.
  const Case cases[] = {
      {rate10, 1106, &SkillContent::看广告翻倍概率, 0, 0.05f},
      {rate10, 1106, &SkillContent::看广告翻倍概率, 5, 0.10f},
      {rate10, 1106, &SkillContent::看广告翻倍概率, 10, 0.15f},
      {rate10, 1106, &SkillContent::看广告翻倍概率, 11, 0.15f},  // above MaxLv: x = 10
      {rate5, 1106, &SkillContent::看广告翻倍概率, 5, 0.10f},
      {rate5, 1106, &SkillContent::看广告翻倍概率, 6, 0.15f},    // above MaxLv 5 the level counts as 10, not 5
      {count, 1003, &SkillContent::物品掉落数量, 5, 3.5f},
      {count, 1003, &SkillContent::物品掉落数量, 0, 1.0f},
      {countMax3, 1105, &SkillContent::跳过广告数量, 3, 2.5f},
      {countMax3, 1105, &SkillContent::跳过广告数量, 4, 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.skillRow) + " at level " + std::to_string(c.level));
    Occupation(c.skillRow, c.skill, 0, 0);
    AtLevel(c.level);
    ASSERT_EQ(record().GetLevel(), c.level);
    EXPECT_FLOAT_EQ(Effects().*c.field, c.value);
  }
}

TEST_F(Skills, StartValues) {
  SkillContent fresh;
  EXPECT_EQ(fresh.被发现概率, 1.0f);
  // The largest int32, 2147483647, has no exact float and rounds up to 2^31, which is why all
  // three comparisons hold.
  EXPECT_EQ(fresh.掉落数量额外获得1个最高品质物品, 2147483648.0f);
  EXPECT_EQ(fresh.掉落数量额外获得1个最高品质物品, std::ldexp(1.0f, 31));
  EXPECT_EQ(fresh.掉落数量额外获得1个最高品质物品, float(std::numeric_limits<int32_t>::max()));
  EXPECT_EQ(fresh.经验加成, 0.0f);
  EXPECT_EQ(fresh.稀有度5掉落概率, 0.0f);
}

TEST_F(Skills, OneSkillLeavesEveryOtherFieldAtItsStartValue) {
  Occupation("1101,跳过,i,t,80,0,0.02,0,0.0025,0\n", 1101, 0, 0);
  AtLevel(4);
  SkillContent expected;
  expected.广告跳过概率 = 0.02f + 4 * 0.0025f;
  const SkillContent& got = Effects();
  EXPECT_FLOAT_EQ(got.广告跳过概率, expected.广告跳过概率);
  // The computed field, 0.02 + 4 × 0.0025 = 0.03, may differ in its last bit. Copying it over
  // leaves the byte comparison to judge the remaining fields, including ones added later.
  expected.广告跳过概率 = got.广告跳过概率;
  EXPECT_EQ(std::memcmp(&got, &expected, sizeof(SkillContent)), 0);
}

TEST_F(Skills, ThreeSkillsEachSetTheirOwnField) {
  Occupation("1001,经验,i,t,80,0,0.05,0,0.01,0\n1113,额外,i,t,80,200,0,-1.5,0,0\n1111,无,i,t,80,0,0.5,0,0.5,0\n",
             1001, 1113, 1111);
  AtLevel(2);
  // At level 2 the first skill gives 0.05 + 2 × 0.01 = 0.07. The second has a negative step, 200 -
  // 2 × 1.5 = 197.
  const SkillContent& got = Effects();
  EXPECT_FLOAT_EQ(got.经验加成, 0.07f);
  EXPECT_FLOAT_EQ(got.掉落数量额外获得1个最高品质物品, 197.0f);  // the count field's start value is replaced
  SkillContent fresh;
  fresh.经验加成 = got.经验加成;
  fresh.掉落数量额外获得1个最高品质物品 = got.掉落数量额外获得1个最高品质物品;
  EXPECT_EQ(std::memcmp(&got, &fresh, sizeof(SkillContent)), 0);  // 1111 selects no field
}

TEST_F(Skills, EachRebuildStartsAfresh) {
  Occupation("1106,翻倍,i,t,10,0,0.05,0,0.01,0.15\n", 1106, 0, 0);
  AtLevel(5);
  const SkillContent* first = &Effects();
  record().worktype = 0;  // no occupation: start values, and a line saying so
  const SkillContent& second = Effects();
  EXPECT_NE(first, &second);
  // The 0.10 from the first build must not carry over into the second.
  EXPECT_EQ(second.看广告翻倍概率, 0.0f);
  EXPECT_EQ(ErrorLines("职业表中没有职业 0 , 技能效果为初始值"), 1);
}

TEST_F(Skills, MissingSkillRowIsReportedAndSkipped) {
  // The missing skill comes first on purpose: the effect of 1106 shows that the remaining slots
  // are still worked through after the error.
  Occupation("1106,翻倍,i,t,10,0,0.05,0,0.01,0.15\n", 1999, 1106, 0);
  AtLevel(0);
  EXPECT_FLOAT_EQ(Effects().看广告翻倍概率, 0.05f);
  EXPECT_EQ(ErrorLines("技能列表中没有技能 1999"), 1);
}

}  // namespace
