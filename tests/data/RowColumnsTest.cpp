#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/data/Rows.h"

using namespace game;

namespace {

template <class Row>
std::string Layout() {
  std::string s;
  for (const auto& c : Row::Columns()) {
    s += std::string(c.name) + (c.type == ColumnType::Int ? ":i" : c.type == ColumnType::Float ? ":f" : ":t") + " ";
    // Exactly the member of the column's kind is set.
    EXPECT_EQ(c.intMember != nullptr, c.type == ColumnType::Int) << c.name;
    EXPECT_EQ(c.floatMember != nullptr, c.type == ColumnType::Float) << c.name;
    EXPECT_EQ(c.textMember != nullptr, c.type == ColumnType::Text) << c.name;
  }
  return s;
}

// The column list is the asset's header the loader expects, in order, with each column's kind.
TEST(RowColumns, EachTableListsItsColumnsInOrderWithTheirKinds) {
  struct Case {
    std::string_view sheet;
    std::string layout;
  } cases[] = {
      {广告位类型::kSheetClass, Layout<广告位类型>()},
      {技能列表::kSheetClass, Layout<技能列表>()},
      {道具::kSheetClass, Layout<道具>()},
      {Banner掉落池::kSheetClass, Layout<Banner掉落池>()},
      {通用掉落池::kSheetClass, Layout<通用掉落池>()},
  };
  const std::string pool = "id:i 概率区间左:i 概率区间右:i 道具:t ";
  const std::vector<std::string> expected = {
      "id:i 五大类型:i 细分类型:i 广告位id:t 广告名字:t 宽:i 高:i 比例:f 掉落池1:i 掉落池2:i ",
      "ID:i 技能名称:t Icon:t 技能介绍:t MaxLv:i 基础数:i 基础率:f 升级数:f 升级率:f 满级效果:f ",
      "Id:i 类型:i 品质:i 名字:t 介绍:t Icon:t 前往:i ",
      pool,
      pool,
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].layout, expected[i]) << cases[i].sheet;
}

// The five drop pools share one template, yet stay five types: a sheet of one pool's rows must
// not take another pool's.
TEST(RowColumns, TheDropPoolsAreOneLayoutButFiveTypesWithTheirOwnSheets) {
  static_assert(!std::is_same_v<Banner掉落池, 原生掉落池>);
  static_assert(!std::is_same_v<插屏掉落池, 纯享掉落池>);
  static_assert(!std::is_same_v<通用掉落池, Banner掉落池>);
  struct Case {
    std::string_view sheet, key;
    std::string_view expected;
  } cases[] = {
      {Banner掉落池::kSheetClass, Banner掉落池::kKeyColumn, "Drop_Banner掉落池_Sheet"},
      {原生掉落池::kSheetClass, 原生掉落池::kKeyColumn, "Drop_原生掉落池_Sheet"},
      {插屏掉落池::kSheetClass, 插屏掉落池::kKeyColumn, "Drop_插屏掉落池_Sheet"},
      {纯享掉落池::kSheetClass, 纯享掉落池::kKeyColumn, "Drop_纯享掉落池_Sheet"},
      {通用掉落池::kSheetClass, 通用掉落池::kKeyColumn, "Drop_通用掉落池_Sheet"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.sheet, c.expected);
    EXPECT_EQ(c.key, "id");
  }
  DataSheet<Banner掉落池> sheet;
  sheet.AddData(std::make_unique<原生掉落池>());
  ASSERT_EQ(sheet.GetDataCount(), 1);
  EXPECT_EQ(sheet.GetData(0), nullptr);
}

}  // namespace
