/*
 * Checks how tables are read from CSV text and how their lookups treat repeated keys, missing
 * sheets, bad cells and rows of another class. Most cases hand a few sheets to the fixture by
 * class name and query its table objects; the last ones call the CSV parser and the sheet reader
 * directly. Repeats and bad cells do not stop the loading but are reported as log lines or as
 * problems kept with the sheet. The log memory is shared, so cases that inspect it clear it first.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "engine/Log.h"
#include "game/data/Csv.h"

using namespace game;

namespace {

// Compares the whole text, so a message with a table name in front is not counted for the one
// without it.
int ErrorLinesWith(const std::string& text) {
  int n = 0;
  for (auto& line : engine::Log::Lines())
    if (line.level == engine::LogLevel::Error && line.text == text) ++n;
  return n;
}

// Empties the log before each test, so counts do not include lines from earlier ones. The alias
// below gives the suite its name.
class LogScope : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::ClearMemory(); }
};

using RepeatedKeys = LogScope;

TEST_F(RepeatedKeys, FirstRowWinsAndEachLaterRowIsLoggedInTheTablesWording) {
  TableFixture t(Sheets{
      {"Item_道具_Sheet", "Id,类型,品质,名字,介绍,Icon,前往\n7,1,1,first,,,0\n7,1,1,second,,,0\n7,1,1,third,,,0\n8,1,1,x,,,0\n"},
      {"Hurdle_时间关卡_Sheet",
       "关卡,名字,解释,时间,一星数量,一星奖励,二星数量,二星奖励,三星数量,三星奖励,广告生成数量\n"
       "1,a,,30,1,1_1,2,1_1,3,1_1,3\n1,b,,30,1,1_1,2,1_1,3,1_1,3\n"},
      {"Level_经验等级_Sheet", "ID,Level,经验值,到下级的经验值\n1000,0,-1,10\n1000,0,-1,10\n"},
      {"Pokedex_图鉴_Sheet", "Id,奖励,合成条件,广告类型ID,稀有度,Icon,名字,介绍\n5,,,604,1,,a,\n6,,,604,1,,b,\n5,,,604,1,,c,\n"},
  });
  GameDataManager& g = t.holder;
  ASSERT_NE(g.道具Data->GetData(7), nullptr);
  EXPECT_EQ(g.道具Data->GetData(7)->名字(), "first");
  EXPECT_EQ(g.道具Data->GetDic().size(), 2u);
  // Key 7 stands in three rows, which makes two lines, one for each later row. The three queries
  // above add none, since the index is built once.
  EXPECT_EQ(ErrorLinesWith("道具 表格数据重复 7"), 2);

  EXPECT_EQ(g.时间关卡Data->GetData(1)->名字(), "a");
  // This table and the level table write the message without their own name in front.
  EXPECT_EQ(ErrorLinesWith("表格数据重复 1"), 1);
  // Level 0 is looked up under the key 1000.
  EXPECT_NE(g.经验等级Data->GetData(0), nullptr);
  EXPECT_EQ(ErrorLinesWith("表格数据重复 1000"), 1);

  // The collection's key list leaves repeats out, keeps sheet order and is one stored list.
  const std::vector<int32_t>& first = g.图鉴Data->GetList();
  EXPECT_EQ(first, (std::vector<int32_t>{5, 6}));
  // The same address twice shows that a stored list is returned by reference, not rebuilt for each
  // call.
  EXPECT_EQ(&first, &g.图鉴Data->GetList());
  EXPECT_EQ(ErrorLinesWith("图鉴 表格数据重复 5"), 1);
}

TEST_F(RepeatedKeys, EveryTableWritesItsOwnMessage) {
  // Shared by the five weighted pools. The two rows differ in their intervals, but the id alone
  // decides what is a repeat.
  const std::string weighted = "id,概率区间左,概率区间右,道具\n4,0,1,1_1\n4,1,2,1_1\n";
  struct Case {
    const char* sheet;
    std::string csv;
    // A plain function pointer is enough because the lambdas capture nothing. It is needed because
    // each table is a different member of the holder.
    void (*load)(GameDataManager&);
    const char* message;
  };
  const Case cases[] = {
      {"Drop_Banner掉落池_Sheet", weighted, [](GameDataManager& g) { g.Banner掉落池Data->LoadData(); },
       "Banner掉落池 表格数据重复 4"},
      {"Drop_原生掉落池_Sheet", weighted, [](GameDataManager& g) { g.原生掉落池Data->LoadData(); },
       "原生掉落池 表格数据重复 4"},
      {"Drop_插屏掉落池_Sheet", weighted, [](GameDataManager& g) { g.插屏掉落池Data->LoadData(); },
       "插屏掉落池 表格数据重复 4"},
      {"Drop_纯享掉落池_Sheet", weighted, [](GameDataManager& g) { g.纯享掉落池Data->LoadData(); },
       "纯享掉落池 表格数据重复 4"},
      {"Drop_通用掉落池_Sheet", weighted, [](GameDataManager& g) { g.通用掉落池Data->LoadData(); },
       "通用掉落池 表格数据重复 4"},
      {"Drop_掉落池子_Sheet", "id,类型,池子名称,随机数量,固定掉落,需要时长\n4,1,a,0,1_1,0\n4,1,b,0,1_1,0\n",
       [](GameDataManager& g) { g.掉落池子Data->LoadData(); }, "掉落池子 表格数据重复 4"},
      {"Pokedex_图鉴经验_Sheet", "等级,需要的经验,下一级需要经验\n4,0,1\n4,1,2\n",
       [](GameDataManager& g) { g.图鉴经验Data->LoadData(); }, "图鉴经验 表格数据重复 4"},
      {"Achivement_成就_Sheet", "Id,类型,稀有度,行为限制,名字,Icon,奖励,介绍\n4,1,1,5001_1,a,,1_1,\n4,1,1,5001_1,b,,1_1,\n",
       [](GameDataManager& g) { g.成就Data->LoadData(); }, "成就 表格数据重复 4"},
      {"Achivement_成就经验_Sheet", "等级,ID,需要的经验,下一级经验,掉落数量\n4,1,0,1,1\n4,2,1,2,1\n",
       [](GameDataManager& g) { g.成就经验Data->LoadData(); }, "成就经验 表格数据重复 4"},
      {"Skill_技能列表_Sheet", "ID,技能名称,Icon,技能介绍,MaxLv,基础数,基础率,升级数,升级率,满级效果\n4,a,,,1,0,0,0,0,0\n4,b,,,1,0,0,0,0,0\n",
       [](GameDataManager& g) { g.技能列表Data->LoadData(); }, "技能列表 表格数据重复 4"},
      {"Worker_职业_Sheet", "ID,头像灰,头像亮,名称,职业介绍,技能1,技能2,技能3\n4,,,a,,0,0,0\n4,,,b,,0,0,0\n",
       [](GameDataManager& g) { g.职业Data->LoadData(); }, "职业 表格数据重复 4"},
      {"Action_行为_Sheet", "id,类型,行为介绍\n4,1,a\n4,1,b\n", [](GameDataManager& g) { g.行为Data->LoadData(); },
       "行为 表格数据重复 4"},
  };
  for (const Case& c : cases) {
    // Cleared before the fixture is built, so the count covers everything this case logs and
    // nothing from the one before.
    engine::Log::ClearMemory();
    TableFixture t(Sheets{{c.sheet, c.csv}});
    c.load(t.holder);
    EXPECT_EQ(ErrorLinesWith(c.message), 1) << c.sheet;
  }
}

TEST(LevelLookup, AddsOneThousandToTheLevel) {
  // Row ids are the level plus 1000. Level 2 is left out on purpose of the lookup, and the last
  // row has the id 0.
  TableFixture t(Sheets{{"Level_经验等级_Sheet",
                   "ID,Level,经验值,到下级的经验值\n1000,0,-1,10\n1001,1,10,30\n1003,3,60,100\n0,-1000,-5,-1\n"}});
  auto& levels = *t.holder.经验等级Data;
  ASSERT_NE(levels.GetData(3), nullptr);
  EXPECT_EQ(levels.GetData(3)->ID(), 1003);
  EXPECT_EQ(levels.GetData(0)->ID(), 1000);
  EXPECT_EQ(levels.GetData(2), nullptr);
  // -1000 plus 1000 is 0, which finds the last row: a negative level is not rejected, only added
  // to.
  ASSERT_NE(levels.GetData(-1000), nullptr);
  EXPECT_EQ(levels.GetData(-1000)->ID(), 0);
}

TEST(LevelLookup, TableWithoutLevelZeroAnswersNull) {
  TableFixture t(Sheets{{"Level_经验等级_Sheet", "ID,Level,经验值,到下级的经验值\n1001,1,0,30\n"}});
  EXPECT_EQ(t.holder.经验等级Data->GetData(0), nullptr);
}

TEST(KeyLists, RebuiltListsAreFreshCopiesInSheetOrder) {
  // The ids are out of numeric order, so a list that came back sorted would fail.
  TableFixture t(Sheets{
      {"Action_行为_Sheet", "id,类型,行为介绍\n5003,1,c\n5001,1,a\n5002,1,b\n"},
      {"Achivement_成就_Sheet", "Id,类型,稀有度,行为限制,名字,Icon,奖励,介绍\n2,1,1,5001_1,a,,1_1,\n1,1,1,5001_2,b,,1_1,\n"},
  });
  std::vector<int32_t> a = t.holder.行为Data->GetList();
  std::vector<int32_t> b = t.holder.行为Data->GetList();
  EXPECT_EQ(a, (std::vector<int32_t>{5003, 5001, 5002}));
  EXPECT_EQ(a, b);
  // Both vectors are alive at this point, so different buffers prove that they are separate
  // copies.
  EXPECT_NE(a.data(), b.data());
  EXPECT_EQ(t.holder.成就Data->GetList(), (std::vector<int32_t>{2, 1}));
}

TEST(MissingSheet, AnswersEmptyAndKeepsRetrying) {
  // Has to come before the fixture, whose construction already logs the sheets it cannot load.
  engine::Log::ClearMemory();
  TableFixture t(Sheets{});
  EXPECT_TRUE(engine::Log::Contains("表格加载失败 Item_道具_Sheet"));
  auto& items = *t.holder.道具Data;
  EXPECT_EQ(items.GetData(10010), nullptr);
  EXPECT_TRUE(items.GetDic().empty());
  EXPECT_TRUE(t.holder.成就Data->GetList().empty());
  EXPECT_TRUE(t.holder.图鉴Data->GetList().empty());
  EXPECT_TRUE(t.holder.Banner掉落池Data->GetItems(5).empty());
  EXPECT_EQ(t.holder.广告位类型Data->GetTypeData("x"), nullptr);
  // Each of the eighteen sheets is listed once, however often the lookups above tried again.
  EXPECT_EQ(t.holder.tableLoader()->missingSheets().size(), 18u);
}

TEST(Occupations, ASkillOfZeroMeansNone) {
  TableFixture t(Sheets{{"Worker_职业_Sheet", "ID,头像灰,头像亮,名称,职业介绍,技能1,技能2,技能3\n2001,g,l,欺诈师,,1101,1102,0\n"}});
  const 职业* job = t.holder.职业Data->GetData(2001);
  ASSERT_NE(job, nullptr);
  // The zero comes through as an ordinary number, so whoever reads the skill columns has to treat
  // it as no skill.
  EXPECT_EQ(job->技能3(), 0);
  EXPECT_EQ(job->名称(), "欺诈师");
}

TEST(SheetClasses, RowsOfAnotherClassBecomeNullAndIndexesAreChecked) {
  Item_道具_Sheet sheet;
  sheet.AddData(std::make_unique<道具>());
  // A row of another class keeps its position as a null entry. The count stays 2 and later indexes
  // do not shift, but callers must check for null.
  sheet.AddData(std::make_unique<行为>());
  EXPECT_EQ(sheet.GetDataCount(), 2);
  EXPECT_NE(sheet.GetData(0), nullptr);
  EXPECT_EQ(sheet.GetData(1), nullptr);
  EXPECT_THROW(sheet.GetData(2), std::out_of_range);
  EXPECT_THROW(sheet.GetData(-1), std::out_of_range);
  // Has to cope with the null entry that is still in the sheet.
  sheet.OnAfterSerialized();
}

// --- reading the CSV form

TEST(CsvReading, QuotingLineBreaksAndByteOrderMark) {
  // By line: 1 is the header, 2 the first row, 3 is blank, 4 and 5 are one row with a quoted line
  // break, and 6 is the last row.
  csv::Document doc = csv::Parse("\xEF\xBB\xBFId,名字\r\n1,\"a,b\"\r\n\n2,\"say \"\"hi\"\"\nnext line\"\n3,\n");
  EXPECT_TRUE(doc.faults.empty());
  ASSERT_EQ(doc.records.size(), 4u);
  // The byte order mark must not become part of the first column name, or "Id" would not match.
  EXPECT_EQ(doc.records[0].fields, (std::vector<std::string>{"Id", "名字"}));
  EXPECT_EQ(doc.records[1].fields[1], "a,b");
  EXPECT_EQ(doc.records[2].fields[1], "say \"hi\"\nnext line");
  EXPECT_EQ(doc.records[2].line, 4);
  EXPECT_EQ(doc.records[3].line, 6);
  EXPECT_EQ(doc.records[3].fields, (std::vector<std::string>{"3", ""}));
}

TEST(CsvReading, FaultsNameTheirLine) {
  struct Case {
    const char* text;
    int line;
    const char* fragment;
  };
  for (const Case& c : {Case{"a,b\n1,\"open\n", 2, "not closed"}, Case{"a\nx\"y\n", 2, "stray quote"},
                        Case{"a\n\"x\"y\n", 2, "after the closing quote"}, Case{"a\n\xFF\xFE\n", 2, "UTF-8"}}) {
    csv::Document doc = csv::Parse(c.text);
    // Stops here if there is no fault, since the next lines read the first one.
    ASSERT_FALSE(doc.faults.empty()) << c.text;
    EXPECT_EQ(doc.faults[0].line, c.line) << c.text;
    EXPECT_NE(doc.faults[0].message.find(c.fragment), std::string::npos) << doc.faults[0].message;
  }
}

TEST(SheetReading, BadCellsAndHeadersBecomeProblemsAndRowsStillLoad) {
  // The header lacks 品质 and has the unknown 多余. The first row holds a bad integer, and the second
  // is one cell short.
  auto sheet = ReadSheetAsset("Item_道具_Sheet", "Id,类型,名字,介绍,Icon,前往,多余\n1,x,a,,,0,9\n2,1,b,,,0\n",
                              "Tables/Item_道具_Sheet.csv");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->GetDataCount(), 2);
  std::vector<std::string> lines;
  for (auto& p : sheet->readProblems) lines.push_back(p.Format());
  // Header problems come first, then those of the rows, each with its line in the file.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Tables/Item_道具_Sheet.csv:1: 多余 = \"多余\": not a column of Item_道具_Sheet",
                       "Tables/Item_道具_Sheet.csv:1: 品质 = \"\": column missing from the header",
                       "Tables/Item_道具_Sheet.csv:2: 类型 = \"x\": is not a 32-bit integer",
                       "Tables/Item_道具_Sheet.csv:3: row has 6 fields, the header 7",
                   }));
  auto* items = dynamic_cast<Item_道具_Sheet*>(sheet.get());
  ASSERT_NE(items, nullptr);
  // The cell that could not be read leaves the field at zero.
  EXPECT_EQ(items->elements[0]->类型(), 0);
  // Cells are matched by column name, so the missing 品质 column does not shift the ones after it,
  // and the short row keeps the cells it has.
  EXPECT_EQ(items->elements[1]->名字(), "b");
}

}  // namespace
