/*
 * Checks the parsing, formatting, date, random and node-search helpers by running rows of input
 * against expected results, so a change in what a parser tolerates shows up as a named row.
 * Malformed data is mostly expected to surface as a DataError, with a few helpers that answer with
 * a default instead. The last test is different: it needs a running engine with GameDataManager in
 * the scene, because its item lists join the parsed ids to rows of the loaded tables.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "game/core/UiPanel.h"
#include "game/core/Utils.h"

using namespace game;

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Copies the entries in iteration order, so comparing the result checks order as well as content:
// {1002, 1}, {1001, 5} does not equal the same pairs swapped.
Pairs AsPairs(const OrderedMap<int, int>& map) { return Pairs(map.begin(), map.end()); }

struct GoodItemList {
  const char* text;
  Pairs expected;
};

TEST(ItemListText, GoodTextsReadInTheirOrder) {
  const GoodItemList cases[] = {
      {"1001_5|1002_1", {{1001, 5}, {1002, 1}}},
      {" 1001_5 | 1002_1 ", {{1001, 5}, {1002, 1}}},
      {"1002_1|1001_5", {{1002, 1}, {1001, 5}}},  // the text's order, not sorted
      {"10010_200", {{10010, 200}}},
      {"1001 _ 5", {{1001, 5}}},                   // spaces around a number
      {"+1001_-5", {{1001, -5}}},                  // signs
      {"1001_5_9", {{1001, 5}}},                   // after a second "_" is ignored
      {"1001_5_", {{1001, 5}}},
      {"\t1001_5\r\n", {{1001, 5}}},
      {"2147483647_-2147483648", {{2147483647, -2147483648}}},
  };
  for (const auto& c : cases) {
    // Every row shares one assertion, so the trace is what tells which text failed.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AsPairs(Utils::StrToNumDic(c.text)), c.expected);
  }
}

// The reason is a fragment, so the wording around it may change. Segments are counted from 1:
// "1001_5|" has an empty second segment.
struct BadText {
  const char* text;
  const char* reason;  // part of the message
};

TEST(ItemListText, BadTextsAreDataErrorsNamingTheText) {
  const BadText cases[] = {
      {"", "文本为空"},
      {"   ", "文本为空"},
      {"1001_5|", "第2段为空"},
      {"|1001_5", "第1段为空"},
      {"1001_5||1002_1", "第2段为空"},
      {"1001_5|1001_2", "道具1001重复"},
      {"1001", "缺少“_”"},
      {"1001_", "数量“”不是整数"},
      {"_5", "编号“”不是整数"},
      {"a_5", "编号“a”不是整数"},
      {"1001_5.5", "数量“5.5”不是整数"},
      {"1001_1 0", "不是整数"},
      {"2147483648_1", "不是整数"},  // past 32 bits
      {"1001_5,1002_1", "不是整数"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Utils::StrToNumDic(c.text);
      // Reached when the parser accepted the text. The failure is not fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
      // The error gives the input back untrimmed: for three spaces, text() is still three spaces.
      EXPECT_EQ(e.text(), c.text);
      EXPECT_NE(std::string(e.what()).find("\"" + std::string(c.text) + "\""), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// Unlike the item list, an id list is a plain vector, so a repeated id has no earlier entry to
// clash with.
TEST(IdListText, GoodAndBadTexts) {
  EXPECT_EQ(Utils::StrToItemList("609|610"), (std::vector<int>{609, 610}));
  EXPECT_EQ(Utils::StrToItemList(" 609 | 610 |611"), (std::vector<int>{609, 610, 611}));
  EXPECT_EQ(Utils::StrToItemList("609|609"), (std::vector<int>{609, 609}));  // repeats are fine here
  EXPECT_EQ(Utils::StrToItemList("-1"), (std::vector<int>{-1}));
  // "609_1" would be a valid item entry, but here each piece between bars has to be an integer as
  // a whole.
  for (const char* bad : {"", "609|", "609||610", "609,610", "x", "609_1"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(Utils::StrToItemList(bad), DataError);
  }
}

// Fractions are dropped, not rounded, so 59.99 stays at 00:59. Hours appear from 3600 on, without
// a leading zero: 3725 = 1 * 3600 + 2 * 60 + 5 gives 1:02:05. Negative times show as zero.
TEST(ElapsedTimeText, Table) {
  const std::pair<float, const char*> cases[] = {
      {0, "00:00"},       {7.8f, "00:07"},     {9.99f, "00:09"},    {10, "00:10"},
      {42.2f, "00:42"},   {59.99f, "00:59"},   {60, "01:00"},       {65, "01:05"},
      {90, "01:30"},      {599, "09:59"},      {600, "10:00"},      {725, "12:05"},
      {3599.9f, "59:59"}, {3600, "1:00:00"},   {3725, "1:02:05"},   {36000, "10:00:00"},
      {-3, "00:00"},
  };
  for (const auto& [num, text] : cases) EXPECT_EQ(Utils::秒数计时(num), text) << num;
}

TEST(Guid, FormatAndUniqueness) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    std::string g = Utils::GetGuid();
    // 32 hex digits and 4 hyphens.
    ASSERT_EQ(g.size(), 36u);
    for (size_t p = 0; p < g.size(); ++p) {
      // Groups of 8, 4, 4, 4 and 12 digits put the hyphens at 8, 8+5, 13+5 and 18+5. The digits
      // must be lower case.
      if (p == 8 || p == 13 || p == 18 || p == 23)
        EXPECT_EQ(g[p], '-');
      else
        EXPECT_TRUE((g[p] >= '0' && g[p] <= '9') || (g[p] >= 'a' && g[p] <= 'f')) << g;
    }
    seen.insert(g);
  }
  // The set drops duplicates, so a size of 100 means that no value came twice.
  EXPECT_EQ(seen.size(), 100u);
  EXPECT_EQ(Utils::GuidTo16String().size(), 16u);
}

// The tree grows between the checks, and each expectation holds for the nodes added so far. Moving
// an AddChild up changes the earlier answers.
TEST(FindDeepChild, SearchOrder) {
  engine::Node panel("Panel");
  engine::Node* top = panel.AddChild("Top");
  engine::Node* nested = top->AddChild("A")->AddChild("B")->AddChild("backButton");
  EXPECT_EQ(Utils::FindDeepChild(&panel, "backButton"), nested);

  // The earlier branch wins over a shallower match in a later one.
  engine::Node* later = panel.AddChild("Later")->AddChild("backButton");
  // The match under "Top" is four levels down and the one under "Later" only two: a whole subtree
  // is searched before the next sibling's.
  EXPECT_EQ(Utils::FindDeepChild(&panel, "backButton"), nested);
  (void)later;
  // A direct child wins over deeper ones.
  engine::Node* direct = panel.AddChild("backButton");
  // This node was added last, yet it wins, because direct children are checked before any subtree
  // is entered.
  EXPECT_EQ(Utils::FindDeepChild(&panel, "backButton"), direct);

  // Inactive nodes are found; paths are steps of direct children, tried in each subtree.
  engine::Node* hidden = top->AddChild("List");
  hidden->SetActive(false);
  engine::Node* item = hidden->AddChild("Item");
  // "List" is not a child of the panel itself; the path matches once the search stands at "Top".
  EXPECT_EQ(Utils::FindDeepChild(&panel, "List/Item"), item);
  EXPECT_EQ(Utils::FindDeepChild(&panel, "A/B/backButton"), nested);
  EXPECT_EQ(Utils::FindDeepChild(&panel, "Missing"), nullptr);
  // An empty path gives null, not the panel the search started from.
  EXPECT_EQ(Utils::FindDeepChild(&panel, ""), nullptr);
}

TEST(FindDeepChild, PathFoundInALaterSubtree) {
  // The first "Row" has no "Icon"; the search goes on to the next subtree.
  engine::Node panel("Panel");
  panel.AddChild("One")->AddChild("Row");
  engine::Node* icon = panel.AddChild("Two")->AddChild("Row")->AddChild("Icon");
  // A search that settled on the first "Row" it met would return null here.
  EXPECT_EQ(Utils::FindDeepChild(&panel, "Row/Icon"), icon);
}

TEST(FindDeepChild, PanelsFindTheirControlsTheSameWay) {
  engine::Node root("Panel");
  auto* panel = root.AddComponent<UiPanel>();
  root.AddChild("One")->AddChild("Row");
  engine::Node* icon = root.AddChild("Two")->AddChild("Row")->AddChild("Icon");
  // The children were added after the component, so the lookup has to see the tree as it is at the
  // time of the call.
  EXPECT_EQ(panel->FindChildNode("Row/Icon"), icon);
}

// At most seven significant digits are kept. 1234567 still fits and stays plain, while 12345679
// turns into 1.234568E+07. On the small side 0.0001 is plain and 0.00001 is not.
TEST(NumberText, FloatsAsTheNumberTextWritesThem) {
  const std::pair<float, const char*> cases[] = {
      {3, "3"},          {-1, "-1"},         {0.5f, "0.5"},        {1234567, "1234567"},
      {12345679, "1.234568E+07"},            {1e7f, "1E+07"},      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},                   {-2.5e9f, "-2.5E+09"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Utils::FloatToString(value), text) << value;
}

// The exponent is worked out into plain digits: 1.5E-03 moves the point three places to 0.0015.
// Trailing zeros survive, as in "-0.50", but a zero loses its minus sign.
TEST(NumberText, ChangeDataToDWritesNumbersInFull) {
  const std::pair<const char*, const char*> cases[] = {
      {"1.234568E+07", "12345680"}, {"1E+07", "10000000"}, {"-2.5E+09", "-2500000000"},
      {"1.5E-03", "0.0015"},        {"123", "123"},        {"-0.50", "-0.50"},
      {" 42 ", "42"},               {"0", "0"},            {"-0", "0"},
  };
  for (const auto& [text, full] : cases) EXPECT_EQ(Utils::ChangeDataToD(text).ToString(), full) << text;
  // The whole part of 12345678.9 through single precision, as the counting number text shows it.
  EXPECT_EQ(Utils::ChangeDataToD(Utils::FloatToString(std::floor(float(12345678.9)))).ToString(), "12345680");
  for (const char* bad : {"", "abc", "1e5", "1.2.3", "E5"}) EXPECT_THROW(Utils::ChangeDataToD(bad), DataError) << bad;
}

// The second argument is the number of decimals: 1250000 with 2 gives 1.25M. Below a thousand
// there is neither a suffix nor decimals.
TEST(NumberText, CurrencyAndRounding) {
  EXPECT_EQ(Utils::FormatCurrency(999, 1), "999");
  EXPECT_EQ(Utils::FormatCurrency(1234, 1), "1.2K");
  EXPECT_EQ(Utils::FormatCurrency(1250000, 2), "1.25M");
  EXPECT_EQ(Utils::FormatCurrency(3000000000LL, 0), "3B");
  EXPECT_FLOAT_EQ(Utils::Round(2.345f, 2), 2.35f);
  // A half goes up, not away from zero; std::round would give -2.
  EXPECT_FLOAT_EQ(Utils::Round(-1.5f, 0), -1.f);
}

TEST(Dates, TextsAndConversions) {
  DateTime d = Utils::GetStrToTime("20240229");
  EXPECT_EQ(Utils::GetTimeToStr(d), "20240229");
  EXPECT_EQ(Utils::GetTimeToInt(d), 20240229);
  // The text has the right shape, but 2023 has no 29 February. It must be refused, not rolled over
  // to 1 March.
  EXPECT_THROW(Utils::GetStrToTime("20230229"), DataError);
  EXPECT_THROW(Utils::GetStrToTime("2024-02-29"), DataError);
  // Seconds since 1970 and back give the same local time.
  DateTime noon = d + std::chrono::hours(12);
  EXPECT_EQ(Utils::ConvertIntDateTime(double(Utils::ConvertDateTimeInt(noon))), noon);
  // An RFC 1123 date is universal time; GMT and +0000 agree, +0800 is eight hours earlier.
  DateTime gmt = Utils::GMT2Local("Tue, 05 Mar 2024 08:00:00 GMT");
  // 19787 days of 86400 s, plus 28800 s for eight o'clock.
  EXPECT_EQ(Utils::ConvertDateTimeInt(gmt), 1709625600);
  EXPECT_EQ(Utils::GMT2Local("Tue, 05 Mar 2024 08:00:00 +0000"), gmt);
  EXPECT_EQ(Utils::ConvertDateTimeInt(Utils::GMT2Local("Tue, 05 Mar 2024 16:00:00 +0800")), 1709625600);
  // Text that is no date gives MinDate instead of an exception, so callers have to compare with
  // it.
  EXPECT_EQ(Utils::GMT2Local("yesterday"), Utils::MinDate());
  EXPECT_EQ(Utils::GetTimeToStr(Utils::GMT2Local("2024-03-05 10:00:00")), "20240305");
}

TEST(SmallHelpers, Conversions) {
  // Empty text counts as 0 here, and as an empty list in Str2IntParse, while StrToItemList throws
  // on it.
  EXPECT_EQ(Utils::Str2Int(""), 0);
  EXPECT_EQ(Utils::Str2Int(" -12 "), -12);
  EXPECT_THROW(Utils::Str2Int("x"), DataError);
  EXPECT_DOUBLE_EQ(Utils::Str2Dob("2.5"), 2.5);
  EXPECT_EQ(Utils::Str2IntParse(""), std::vector<int>{});
  EXPECT_EQ(Utils::Str2IntParse("1,2,3"), (std::vector<int>{1, 2, 3}));
  // Zero falls on the negative side; there is no 0 result.
  EXPECT_EQ(Utils::数字正负一化(0.f), -1);
  EXPECT_EQ(Utils::数字正负一化(3.f), 1);
  // The upper end is excluded: -90 + 360 = 270, but two full turns come back to 0, not 360.
  EXPECT_FLOAT_EQ(Utils::将角度转化为0_360区间内(-90), 270);
  EXPECT_FLOAT_EQ(Utils::将角度转化为0_360区间内(720), 0);
  // Both endings go, not just the last one.
  EXPECT_EQ(Utils::RemovePNG("Icon/a.png.png"), "Icon/a");
  // The results are random, so only their bounds can be checked. The maximum comes first; the
  // integer form excludes it and the float form may return it.
  for (int i = 0; i < 50; ++i) {
    int r = Utils::GetR(10, 3);
    EXPECT_TRUE(r >= 3 && r < 10);
    float f = Utils::GetR(1.f, 0.5f);
    EXPECT_TRUE(f >= 0.5f && f <= 1.f);
  }
  // At 0.5 the three points weigh 0.25, 0.5 and 0.25, so x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5 *
  // 2 = 1.
  engine::Vec2 mid = Utils::GetBezierPoint(0.5f, {0, 0}, {1, 2}, {2, 0});
  EXPECT_FLOAT_EQ(mid.x, 1);
  EXPECT_FLOAT_EQ(mid.y, 1);
}

}  // namespace

#include "engine/Engine.h"
#include "game/data/GameDataManager.h"
#include "game/data/ItemLists.h"

namespace {

TEST(ItemLines, CarryTheirItemRows) {
  engine::Engine eng{engine::EngineOptions{}};
  // The manager has to be in the scene before the step below, or there would be no item rows to
  // join.
  eng.scene().AddChild("GameDataManager")->AddComponent<GameDataManager>();
  eng.Step();  // the game's own tables load as it starts
  OrderedMap<int, ItemData> items = ItemLists::StrToItemDic("10020_5|10010_30|99999_1");
  ASSERT_EQ(items.size(), 3u);
  std::vector<int> order;
  for (const auto& [id, item] : items) order.push_back(id);
  EXPECT_EQ(order, (std::vector<int>{10020, 10010, 99999}));
  const ItemData& gold = items.at(10020);
  EXPECT_EQ(gold.itemId, 10020);
  EXPECT_EQ(gold.num, 5);
  // Fatal on failure, because the next check reads through this pointer.
  ASSERT_NE(gold.data, nullptr);
  EXPECT_EQ(gold.data->名字(), "金币");
  // An unknown id stays in the list with its count and a null row, so users of the map must test
  // data first.
  EXPECT_EQ(items.at(99999).data, nullptr);  // no such item row
  EXPECT_FALSE(gold.isHasRatio);
  EXPECT_EQ(gold.from, EnumUIType::none);
  EXPECT_THROW(ItemLists::StrToItemDic("10020_5|"), DataError);

  // This form adds a chance after "#": "10020_5#0.25" is five of item 10020 at 0.25.
  OrderedMap<int, ItemData> chances = ItemLists::StrToItemsDic("10020_5#0.25|10010_1#1");
  EXPECT_FLOAT_EQ(chances.at(10020).ratio, 0.25f);
  EXPECT_EQ(chances.at(10010).num, 1);
  // Both the count and the chance are required, and a repeated id is an error even when its
  // numbers differ.
  for (const char* bad : {"10020_5", "10020_5#x", "10020#0.5", "", "1_1#0.1|1_2#0.2"})
    EXPECT_THROW(ItemLists::StrToItemsDic(bad), DataError) << bad;
}

}  // namespace
