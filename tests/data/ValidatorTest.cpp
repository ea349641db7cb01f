/*
 * Feeds small CSV sheets held in memory to the table loader, runs ValidateTables over the result
 * and compares the formatted problems with expected text. Problems() does the loading and
 * formatting, and Has() searches the lines it returns. Other tests check the tables on disk and
 * pin how a setting turns into a resource path. The asset root and the setting overrides are
 * process-wide, so tests that read files set the root first and tests that override a setting
 * clear it at their end.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "TableFixture.h"
#include "engine/Paths.h"
#include "engine/settings/Settings.h"
#include "game/data/DataValidator.h"

using namespace game;

namespace {

// Takes whole sheets keyed by sheet name, without folder or extension, so a test can give just the
// tables it is about. Reports of missing sheets are dropped for that reason, but rows that refer
// to an absent table are still reported.
std::vector<std::string> Problems(std::map<std::string, std::string> sheets) {
  TableAssetLoader loader(std::make_unique<MemoryDataLoader>(std::move(sheets)));
  loader.LoadAll();
  std::vector<std::string> lines;
  // Both conditions must hold for a problem to be dropped, so other table-wide findings, such as a
  // table with no rows, still come through.
  for (auto& p : ValidateTables(loader))
    if (p.line != 0 || p.message.find("sheet is missing") == std::string::npos) lines.push_back(p.Format());
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& fragment) {
  for (auto& l : lines)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

TEST(ShippedTables, HaveNoProblems) {
  engine::Paths::SetAssetRoot(AC_TEST_ASSETS);
  std::ostringstream out;
  EXPECT_EQ(RunDataCheck(out), 0) << out.str();
  EXPECT_EQ(out.str(), "");
}

TEST(ResourcePathRule, KeepsWhatFollowsTheFirstResourcesFolder) {
  const char* setting = GameDataManager::ExampleDataLoaderResources::kGeneratedAssetPathSetting;
  // Pins the default first, because the next expectation is derived from it: what follows
  // "Assets/Resources/" is "Tables/", and the sheet name is appended.
  EXPECT_EQ(engine::Settings::GetString(setting), "Assets/Resources/Tables/");
  EXPECT_EQ(GameDataManager::ExampleDataLoaderResources::ResourcePath("Drop_掉落池子_Sheet"),
            "Tables/Drop_掉落池子_Sheet");
  // Two Resources folders show which one counts. Cutting after the first leaves
  // "Data/Resources/Sheets/"; cutting after the last would give "Sheets/X".
  engine::Settings::Override(setting, "Game/Resources/Data/Resources/Sheets/");
  EXPECT_EQ(GameDataManager::ExampleDataLoaderResources::ResourcePath("X"), "Data/Resources/Sheets/X");
  engine::Settings::ClearOverrides();
}

TEST(ResourcePathRule, MissingAssetIsNothing) {
  engine::Paths::SetAssetRoot(AC_TEST_ASSETS);
  GameDataManager::ExampleDataLoaderResources loader;
  EXPECT_EQ(loader.Load("No_Such_Sheet"), nullptr);
  // Loading a sheet that exists proves the root is right, so the null above means a missing sheet
  // and not a wrong folder.
  EXPECT_NE(loader.Load("Item_道具_Sheet"), nullptr);
}

TEST(ResourcePathRule, ASettingThatLeavesTheResourcesFindsNothing) {
  engine::Paths::SetAssetRoot(AC_TEST_ASSETS);
  const char* setting = GameDataManager::ExampleDataLoaderResources::kGeneratedAssetPathSetting;
  GameDataManager::ExampleDataLoaderResources loader;
  // This names the shipped item table, but by way of the folder above the resources root.
  engine::Settings::Override(setting, "Assets/Resources/../Resources/Tables/");
  // After the first Resources folder the setting reads "../Resources/Tables/". Null shows that the
  // loader refuses such a path rather than following it out of the root and back in.
  EXPECT_EQ(loader.Load("Item_道具_Sheet"), nullptr);
  engine::Settings::ClearOverrides();
}

// Many faults are planted at once, within rows and between tables. No 技能列表 sheet is given, which
// is why the worker's skill 1101 cannot be found.
TEST(Validator, ReportsBrokenReferencesAndSequences) {
  auto lines = Problems({
      {"Item_道具_Sheet",
       "Id,类型,品质,名字,介绍,Icon,前往\n10010,1,1,经验,,,0\n10020,1,1,金币,,,0\n10020,1,1,again,,,0\n"},
      {"Ads_广告位类型_Sheet",
       "id,五大类型,细分类型,广告位id,广告名字,宽,高,比例,掉落池1,掉落池2\n"
       "43101,3,1,a|b,x,600,90,6,120,999\n43201,3,1,b|,y,600,0,6,120,120\n44101,4,1,c,z,1,1,0,120,120\n"},
      {"Ads_广告类型_Sheet",
       "id,类型名,类型,介绍,首次奖励,对应广告id\n604,B,3,,10020_1|777_1,43101|44101|1\n605,N,4,,,44101\n"},
      {"Drop_掉落池子_Sheet", "id,类型,池子名称,随机数量,固定掉落,需要时长\n120,2,b,1,10010_1,0\n"},
      {"Drop_Banner掉落池_Sheet",
       "id,概率区间左,概率区间右,道具\n1,0,4000,10020_1\n2,5000,9000,10020_1\n3,8000,9999,10020_1\n"},
      {"Pokedex_图鉴_Sheet", "Id,奖励,合成条件,广告类型ID,稀有度,Icon,名字,介绍\n1,10020_1,,699,4,,a,\n"},
      {"Achivement_成就_Sheet", "Id,类型,稀有度,行为限制,名字,Icon,奖励,介绍\n1,1,1,5099_1,a,,10020_1,\n"},
      {"Action_行为_Sheet", "id,类型,行为介绍\n5001,1,a\n5014,1,b\n"},
      {"Level_经验等级_Sheet", "ID,Level,经验值,到下级的经验值\n1001,1,0,10\n1003,2,11,30\n"},
      {"Worker_职业_Sheet", "ID,头像灰,头像亮,名称,职业介绍,技能1,技能2,技能3\n2001,,,a,,1101,0,0\n"},
      {"Hurdle_时间关卡_Sheet",
       "关卡,名字,解释,时间,一星数量,一星奖励,二星数量,二星奖励,三星数量,三星奖励,广告生成数量\n"
       "1,a,,30,1,10020_1,2,10020_1,3,10020_1,3\n3,b,,30,5,10020_1,2,,3,10020_1,9\n"},
  });
  const std::vector<std::string> expected = {
      "Tables/Item_道具_Sheet.csv:4: Id = \"10020\": repeated key",
      "Tables/Item_道具_Sheet.csv:2: 类型 = \"1\": the experience item 10010 must have 类型 10",
      "Tables/Ads_广告位类型_Sheet.csv:3: 细分类型 = \"1\": repeated within base format 3",
      "Tables/Ads_广告位类型_Sheet.csv:3: 广告位id = \"b\": placement id already used by slot 43101",
      "Tables/Ads_广告位类型_Sheet.csv:3: 广告位id = \"b|\": holds an empty placement id",
      "Tables/Ads_广告位类型_Sheet.csv:2: 掉落池2 = \"999\": is not a pool of 掉落池子",
      "Tables/Ads_广告位类型_Sheet.csv:3: 高 = \"0\": is not 1 .. 16384",
      "Tables/Ads_广告位类型_Sheet.csv:4: 比例 = \"0.000000\": a native needs a positive width-to-height "
      "ratio",
      "Tables/Ads_广告位类型_Sheet.csv: 细分类型 = \"5\": no native slot (五大类型 4) of sub-type 5: the "
      "main hub has "
      "no video",
      "Tables/Ads_广告类型_Sheet.csv:2: 首次奖励 = \"10020_1|777_1\": 777 is not in 道具",
      "Tables/Ads_广告类型_Sheet.csv:2: 对应广告id = \"43101|44101|1\": slot 44101 is of base format 4, the "
      "kind of 3",
      "Tables/Ads_广告类型_Sheet.csv:2: 对应广告id = \"43101|44101|1\": 1 is not a slot of 广告位类型",
      "Tables/Ads_广告类型_Sheet.csv:3: 首次奖励 = \"\": does not parse",
      "Tables/Drop_掉落池子_Sheet.csv:2: 需要时长 = \"0\": a time pool with no duration never pays",
      "Tables/Drop_Banner掉落池_Sheet.csv:3: 概率区间左 = \"5000\": gap: no interval covers 4000 .. 4999",
      "Tables/Drop_Banner掉落池_Sheet.csv:4: 概率区间左 = \"8000\": overlaps an interval that reaches 9000",
      "Tables/Drop_Banner掉落池_Sheet.csv:4: 概率区间右 = \"9999\": intervals must cover 0 .. 9999",
      "Tables/Pokedex_图鉴_Sheet.csv:2: 合成条件 = \"\": does not parse",
      "Tables/Pokedex_图鉴_Sheet.csv:2: 广告类型ID = \"699\": is not a kind of 广告类型",
      "Tables/Pokedex_图鉴_Sheet.csv:2: 稀有度 = \"4\": is not 1 .. 3",
      "Tables/Achivement_成就_Sheet.csv:2: 行为限制 = \"5099_1\": 5099 is not in 行为",
      "Tables/Action_行为_Sheet.csv:3: id = \"5014\": is not an action code",
      "Tables/Level_经验等级_Sheet.csv:3: ID = \"1003\": must be 1000 + Level (2)",
      "Tables/Level_经验等级_Sheet.csv:3: 经验值 = \"11\": must equal the previous row's 到下级的经验值 (10)",
      "Tables/Level_经验等级_Sheet.csv: Level = \"0\": no row for level 0 (ID 1000)",
      "Tables/Worker_职业_Sheet.csv:2: 技能1 = \"1101\": is not a skill of 技能列表",
      "Tables/Hurdle_时间关卡_Sheet.csv:3: 关卡 = \"3\": levels must run 1, 2, 3, ... without gaps (expected "
      "2)",
      "Tables/Hurdle_时间关卡_Sheet.csv:3: 二星奖励 = \"\": does not parse",
      "Tables/Hurdle_时间关卡_Sheet.csv:3: 二星数量 = \"2\": star thresholds must not fall",
      "Tables/Hurdle_时间关卡_Sheet.csv:3: 广告生成数量 = \"9\": must be 1 .. 4 (the banner placement ids)",
  };
  for (auto& e : expected) EXPECT_TRUE(Has(lines, e)) << "missing: " << e;
  // The loop above cannot see surplus problems; the equal count does, so a new fault in the sheets
  // needs its own line in the list. The lambda runs only on failure.
  EXPECT_EQ(lines.size(), expected.size()) << [&] {
    std::string all;
    for (auto& l : lines) all += l + "\n";
    return all;
  }();
}

// Every column has its range (numbers) or length (texts), and a table the game reads rows of is
// not left with its header alone; one bad value a case, in otherwise sound tables.
TEST(Validator, ColumnsOutsideTheirRangesAreProblems) {
  // The baseline of the cases below, each of which swaps or adds one sheet. Its sheets lean on
  // each other: the slots pay from pool 120, the banner pool gives item 10020, and slot 44302 is
  // the native of sub-type 5 whose absence would be a problem by itself.
  const std::map<std::string, std::string> sound = {
      {"Item_道具_Sheet", "Id,类型,品质,名字,介绍,Icon,前往\n10010,10,1,经验,,,0\n10020,1,1,金币,,,0\n"},
      {"Drop_掉落池子_Sheet", "id,类型,池子名称,随机数量,固定掉落,需要时长\n120,1,b,1,10010_1,0\n"},
      {"Drop_Banner掉落池_Sheet", "id,概率区间左,概率区间右,道具\n1,0,10000,10020_1\n"},
      {"Skill_技能列表_Sheet",
       "ID,技能名称,Icon,技能介绍,MaxLv,基础数,基础率,升级数,升级率,满级效果\n1001,a,,b,80,0,0,0,0,0\n"},
      {"Ads_广告位类型_Sheet",
       "id,五大类型,细分类型,广告位id,广告名字,宽,高,比例,掉落池1,掉落池2\n41101,1,1,a,x,1080,1920,0,120,"
       "120\n44302,4,5,n,y,1080,830,1.3,120,120\n43101,3,1,b1,z,600,90,6.667,120,120\n"},
  };
  // The cases count on exactly one problem, so the baseline must have none. front() is evaluated
  // only when the assertion fails, hence never on an empty vector.
  ASSERT_TRUE(Problems(sound).empty()) << Problems(sound).front();
  struct Case {
    const char* sheet;
    // A std::string rather than a C string, because one case holds a NUL byte that would end a C
    // string early.
    std::string text;
    const char* says;
  };
  // A case must cause one problem and no follow-ups; the slot sheets with a bad width or ratio
  // keep row 44302 for that reason. The text with the NUL states its length, 87 bytes (43 for the
  // header, 22 for each row), which must be recounted when it is edited. The skill numbers are
  // quoted as the nearest float: 1e30 becomes 1.00000002e+30 and 999999999999 becomes
  // 999999995904.
  const Case cases[] = {
      {"Drop_掉落池子_Sheet", "id,类型,池子名称,随机数量,固定掉落,需要时长\n120,1,b,1,10020_-5,0\n",
       "固定掉落 = \"10020_-5\": the amount -5 of 10020 is not 1 .. 100000000"},
      {"Drop_掉落池子_Sheet", "id,类型,池子名称,随机数量,固定掉落,需要时长\n120,1,b,-5,10010_1,0\n",
       "随机数量 = \"-5\": is not 0 .. 100"},
      {"Drop_掉落池子_Sheet", "id,类型,池子名称,随机数量,固定掉落,需要时长\n120,1,b,2147483647,10010_1,0\n",
       "随机数量 = \"2147483647\": is not 0 .. 100"},
      {"Drop_Banner掉落池_Sheet", "id,概率区间左,概率区间右,道具\n",
       "Drop_Banner掉落池_Sheet.csv: the table has no rows"},
      {"Drop_Banner掉落池_Sheet", "id,概率区间左,概率区间右,道具\n1,0,10000,10020_0\n",
       "the amount 0 of 10020"},
      {"Item_道具_Sheet",
       "Id,类型,品质,名字,介绍,Icon,前往\n10010,10,1,经验,,,0\n10020,-2147483648,1,金币,,,0\n",
       "类型 = \"-2147483648\": is not 1 .. 99"},
      {"Item_道具_Sheet",
       std::string("Id,类型,品质,名字,介绍,Icon,前往\n10010,10,1,经验,,,0\n10020,1,1,金\0币,,,0\n", 87),
       "名字 = \"\": holds a NUL byte"},
      {"Skill_技能列表_Sheet",
       "ID,技能名称,Icon,技能介绍,MaxLv,基础数,基础率,升级数,升级率,满级效果\n1001,a,,b,0,0,0,0,0,0\n",
       "MaxLv = \"0\": is not 1 .. 1000"},
      {"Ads_广告位类型_Sheet",
       "id,五大类型,细分类型,广告位id,广告名字,宽,高,比例,掉落池1,掉落池2\n41101,1,1,a,x,0,1920,0,120,120\n"
       "44302,4,5,n,y,1080,830,1.3,120,120\n",
       "宽 = \"0\": is not 1 .. 16384"},
      {"Ads_广告位类型_Sheet",
       "id,五大类型,细分类型,广告位id,广告名字,宽,高,比例,掉落池1,掉落池2\n41101,1,1,a,x,1080,1920,-1,120,"
       "120\n"
       "44302,4,5,n,y,1080,830,1.3,120,120\n43101,3,1,b1,z,600,90,6.667,120,120\n",
       "比例 = \"-1\": is not 0 .. 100"},
      {"Worker_职业_Sheet", "ID,头像灰,头像亮,名称,职业介绍,技能1,技能2,技能3\n",
       "Worker_职业_Sheet.csv: the table has no rows"},
      {"Worker_职业_Sheet", "ID,头像灰,头像亮,名称,职业介绍,技能1,技能2,技能3\n2001,,,a,,1001,-3,0\n",
       "技能2 = \"-3\": is not 0 .. 2147483647"},
      {"Level_经验等级_Sheet", "ID,Level,经验值,到下级的经验值\n",
       "Level_经验等级_Sheet.csv: the table has no rows"},
      {"Achivement_成就经验_Sheet", "等级,ID,需要的经验,下一级经验,掉落数量\n1,3001,-5,3,1\n",
       "需要的经验 = \"-5\": is not 0 .. 2147483647"},
      {"Achivement_成就经验_Sheet", "等级,ID,需要的经验,下一级经验,掉落数量\n1,3001,0,3,-1\n",
       "掉落数量 = \"-1\": is not 0 .. 100000000"},
      {"Pokedex_图鉴经验_Sheet", "等级,需要的经验,下一级需要经验\n1,-3,3\n",
       "需要的经验 = \"-3\": is not 0 .. 2147483647"},
      {"Item_道具_Sheet", "Id,类型,品质,名字,介绍,Icon,前往\n10010,10,-1,经验,,,0\n10020,1,1,金币,,,0\n",
       "品质 = \"-1\": is not 0 .. 99"},
      {"Item_道具_Sheet", "Id,类型,品质,名字,介绍,Icon,前往\n10010,10,1,经验,,,0\n10020,1,1,金币,,,-7\n",
       "前往 = \"-7\": is not 0 .. 2147483647"},
      {"Hurdle_时间关卡_Sheet",
       "关卡,名字,解释,时间,一星数量,一星奖励,二星数量,二星奖励,三星数量,三星奖励,广告生成数量\n"
       "1,a,,30,-1,10020_1,2,10020_1,3,10020_1,1\n",
       "一星数量 = \"-1\": is not 0 .. 10000"},
      {"Hurdle_时间关卡_Sheet",
       "关卡,名字,解释,时间,一星数量,一星奖励,二星数量,二星奖励,三星数量,三星奖励,广告生成数量\n"
       "1,a,,0,1,10020_1,2,10020_1,3,10020_1,1\n",
       "时间 = \"0\": is not 1 .. 3600"},
      {"Skill_技能列表_Sheet",
       "ID,技能名称,Icon,技能介绍,MaxLv,基础数,基础率,升级数,升级率,满级效果\n1001,a,,b,80,0,1e30,0,0,0\n",
       "基础率 = \"1.00000002e+30\": is not -100 .. 100"},
      {"Skill_技能列表_Sheet",
       "ID,技能名称,Icon,技能介绍,MaxLv,基础数,基础率,升级数,升级率,满级效果\n1001,a,,b,80,0,0,0,0,"
       "999999999999\n",
       "满级效果 = \"999999995904\": is not -1000000 .. 1000000"},
      {"Action_行为_Sheet", "id,类型,行为介绍\n5099,1,a\n", "id = \"5099\": is not 5001 .. 5022"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    auto sheets = sound;
    sheets[c.sheet] = c.text;
    auto lines = Problems(sheets);
    // Exactly one line also proves that a bad value sets off no second report. This has to be an
    // ASSERT, since lines[0] is read next; a failure skips the remaining cases.
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? ""
                                                  : lines[0] + (lines.size() > 1 ? "\n" + lines[1] : ""));
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
  }
}

// A huge bad cell is reported in a line of sane length: the value is quoted at most 80
// characters, also where a parse error repeats it.
TEST(Validator, AHugeCellIsQuotedShort) {
  // 1 << 20 is 1048576, the byte count that the messages below state.
  const std::string huge(1 << 20, 'x');
  auto lines = Problems({
      {"Item_道具_Sheet",
       "Id,类型,品质,名字,介绍,Icon,前往\n10010,10,1,经验,,,0\n10020,1,1," + huge + ",,,0\n"},
      {"Drop_掉落池子_Sheet", "id,类型,池子名称,随机数量,固定掉落,需要时长\n120,1,b,1,\"" + huge + "\",0\n"},
  });
  const std::vector<std::string> says = {
      "名字 = \"" + std::string(80, 'x') + "...\": is 1048576 bytes long, more than 192",
      "固定掉落 = \"" + std::string(80, 'x') + "...\": is 1048576 bytes long, more than 4096",
      "固定掉落 = \"" + std::string(80, 'x') + "...\": does not parse",
  };
  for (auto& e : says) EXPECT_TRUE(Has(lines, e)) << "missing: " << e;
  // Covers each reported line, also those not listed above. The failure text is cut too, or a miss
  // could print a megabyte.
  for (auto& l : lines) EXPECT_LT(l.size(), 400u) << l.substr(0, 400);
  // Cut on whole characters: 90 Chinese characters quote as the first 80.
  std::string wide;
  // The character takes three bytes in UTF-8, so 80 of them are 240 bytes; a cut at 80 bytes would
  // fall inside the 27th.
  for (int i = 0; i < 90; ++i) wide += "广";
  std::string first80;
  for (int i = 0; i < 80; ++i) first80 += "广";
  EXPECT_EQ(DataProblem::Quoted(wide), first80 + "...");
  EXPECT_EQ(DataProblem::Quoted(first80), first80);
}

TEST(Validator, MissingSheetIsOneProblem) {
  // Calls ValidateTables directly, since Problems() would filter out the very reports checked
  // here.
  TableAssetLoader loader(std::make_unique<MemoryDataLoader>(std::map<std::string, std::string>{}));
  loader.LoadAll();
  auto problems = ValidateTables(loader);
  // An absent sheet brings its one report and no further ones about missing rows or references.
  // The number has to change when the set of checked sheets does.
  ASSERT_EQ(problems.size(), 18u);
  EXPECT_EQ(problems[0].Format(), "Tables/Ads_广告位类型_Sheet.csv: sheet is missing; its table stays empty");
}

}  // namespace
