/*
 * Declares the row type of each design table from macro lists that name a column's kind, name and
 * limits. Tables with their own layout go through AC_ROW_CLASS, while the drop pools are instances
 * of one template that differ only in sheet name. The sheet name and key column given with each
 * row type travel with it as constants; the asset loader uses them to find the table, label its
 * sheet and pick its columns.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/DataRow.h"

namespace game {

// The row classes of the eighteen design tables, one per table and named as the table. Each
// table is declared once, as its list of columns (kind, name and limits, the name being both the header
// in the asset and the accessor's name); AC_ROW_CLASS turns that list into the read-only
// accessors, the private `_<column>` members behind them and the column list the table loader
// fills them through.

// The five weighted drop pools share one layout: a range of the roll and the item it gives.
#define AC_COLUMNS_掉落池(X) \
  X(Int, id, (1, kAnyId)) \
  X(Int, 概率区间左, (0, 10000)) \
  X(Int, 概率区间右, (0, 10000)) \
  X(Text, 道具, (kListBytes))

// The sheet name is a template argument, so each name makes a separate type. The pools have the
// same members but can't be mixed up or converted into one another, and each sheet class gets its
// own row type.
template <SheetName Sheet>
class DropPoolRow : public DataRowBase {
 public:
  // Also the lookup name of the table, from which the loader cuts the row class name between the
  // first and last "_", so both underscores must stay.
  static constexpr std::string_view kSheetClass = Sheet.View();
  static constexpr std::string_view kKeyColumn = "id";
  // Each instance has its own static array, and the span returned stays valid for the rest of the
  // program.
  static std::span<const ColumnDef<DropPoolRow>> Columns() {
    using Row = DropPoolRow;
    // The same list is expanded here into column definitions and below into members, so a column
    // added to it reaches both and they can't drift apart.
    static const ColumnDef<Row> columns[] = {AC_COLUMNS_掉落池(AC_ROW_COLUMN_DEF)};
    return columns;
  }
  // The cells are used as they were read, so a pool row has nothing to work out after loading.
  void OnAfterSerialized() override {}
  AC_ROW_MEMBERS(AC_COLUMNS_掉落池)
};

// The limits stand in their own parentheses so that the comma inside them doesn't split the macro
// argument: X gets three arguments whether a column has two bounds or one byte limit. A backslash
// must end each line but the last.
#define AC_COLUMNS_广告位类型(X) \
  X(Int, id, (1, kAnyId)) \
  X(Int, 五大类型, (1, 4)) \
  X(Int, 细分类型, (1, 99)) \
  X(Text, 广告位id, (kListBytes)) \
  X(Text, 广告名字, (kNameBytes)) \
  X(Int, 宽, (1, 16384)) \
  X(Int, 高, (1, 16384)) \
  X(Float, 比例, (0, 100)) \
  X(Int, 掉落池1, (1, kAnyId)) \
  X(Int, 掉落池2, (1, kAnyId))
// The string must be the asset's sheet name and the third argument one of the listed columns,
// spelled with the same letter case.
AC_ROW_CLASS(广告位类型, "Ads_广告位类型_Sheet", "id", AC_COLUMNS_广告位类型)

#define AC_COLUMNS_广告类型(X) \
  X(Int, id, (601, 621)) \
  X(Text, 类型名, (kNameBytes)) \
  X(Int, 类型, (1, 4)) \
  X(Text, 介绍, (kDescriptionBytes)) \
  X(Text, 首次奖励, (kListBytes)) \
  X(Text, 对应广告id, (kListBytes))
AC_ROW_CLASS(广告类型, "Ads_广告类型_Sheet", "id", AC_COLUMNS_广告类型)

using Banner掉落池 = DropPoolRow<"Drop_Banner掉落池_Sheet">;

using 原生掉落池 = DropPoolRow<"Drop_原生掉落池_Sheet">;

// 稀有度 is held to 1 to 3 here, while the column of the same name in 成就 runs from 0 to 99; limits
// belong to the table, not to the name.
#define AC_COLUMNS_图鉴(X) \
  X(Int, Id, (1, kAnyId)) \
  X(Text, 奖励, (kListBytes)) \
  X(Text, 合成条件, (kListBytes)) \
  X(Int, 广告类型ID, (1, kAnyId)) \
  X(Int, 稀有度, (1, 3)) \
  X(Text, Icon, (kPathBytes)) \
  X(Text, 名字, (kNameBytes)) \
  X(Text, 介绍, (kDescriptionBytes))
// The key is "Id" with a capital, as in the list above.
AC_ROW_CLASS(图鉴, "Pokedex_图鉴_Sheet", "Id", AC_COLUMNS_图鉴)

#define AC_COLUMNS_图鉴经验(X) \
  X(Int, 等级, (0, 10000)) \
  X(Int, 需要的经验, (0, kAnyId)) \
  X(Int, 下一级需要经验, (0, kAnyId))
AC_ROW_CLASS(图鉴经验, "Pokedex_图鉴经验_Sheet", "等级", AC_COLUMNS_图鉴经验)

#define AC_COLUMNS_成就(X) \
  X(Int, Id, (1, kAnyId)) \
  X(Int, 类型, (0, 99)) \
  X(Int, 稀有度, (0, 99)) \
  X(Text, 行为限制, (kListBytes)) \
  X(Text, 名字, (kNameBytes)) \
  X(Text, Icon, (kPathBytes)) \
  X(Text, 奖励, (kListBytes)) \
  X(Text, 介绍, (kDescriptionBytes))
AC_ROW_CLASS(成就, "Achivement_成就_Sheet", "Id", AC_COLUMNS_成就)

#define AC_COLUMNS_成就经验(X) \
  X(Int, 等级, (0, 10000)) \
  X(Int, ID, (0, kAnyId)) \
  X(Int, 需要的经验, (0, kAnyId)) \
  X(Int, 下一级经验, (0, kAnyId)) \
  X(Int, 掉落数量, (0, 100000000))
AC_ROW_CLASS(成就经验, "Achivement_成就经验_Sheet", "等级", AC_COLUMNS_成就经验)

#define AC_COLUMNS_技能列表(X) \
  X(Int, ID, (1, kAnyId)) \
  X(Text, 技能名称, (kNameBytes)) \
  X(Text, Icon, (kPathBytes)) \
  X(Text, 技能介绍, (kDescriptionBytes)) \
  X(Int, MaxLv, (1, 1000)) \
  X(Int, 基础数, (-1000000, 1000000)) \
  X(Float, 基础率, (-100, 100)) \
  X(Float, 升级数, (-10000, 10000)) \
  X(Float, 升级率, (-100, 100)) \
  X(Float, 满级效果, (-1000000, 1000000))
AC_ROW_CLASS(技能列表, "Skill_技能列表_Sheet", "ID", AC_COLUMNS_技能列表)

#define AC_COLUMNS_掉落池子(X) \
  X(Int, id, (1, kAnyId)) \
  X(Int, 类型, (1, 99)) \
  X(Text, 池子名称, (kNameBytes)) \
  X(Int, 随机数量, (0, 100)) \
  X(Text, 固定掉落, (kListBytes)) \
  X(Int, 需要时长, (0, 86400))
AC_ROW_CLASS(掉落池子, "Drop_掉落池子_Sheet", "id", AC_COLUMNS_掉落池子)

using 插屏掉落池 = DropPoolRow<"Drop_插屏掉落池_Sheet">;

// The reward columns are Text because they hold whole item lists, not single ids.
#define AC_COLUMNS_时间关卡(X) \
  X(Int, 关卡, (1, 10000)) \
  X(Text, 名字, (kNameBytes)) \
  X(Text, 解释, (kDescriptionBytes)) \
  X(Int, 时间, (1, 3600)) \
  X(Int, 一星数量, (0, 10000)) \
  X(Text, 一星奖励, (kListBytes)) \
  X(Int, 二星数量, (0, 10000)) \
  X(Text, 二星奖励, (kListBytes)) \
  X(Int, 三星数量, (0, 10000)) \
  X(Text, 三星奖励, (kListBytes)) \
  X(Int, 广告生成数量, (1, 1000))
// The level number itself is the key, so this table has no separate id column.
AC_ROW_CLASS(时间关卡, "Hurdle_时间关卡_Sheet", "关卡", AC_COLUMNS_时间关卡)

using 纯享掉落池 = DropPoolRow<"Drop_纯享掉落池_Sheet">;

// Level is plain data in this table; rows are keyed by ID, and the two ranges overlap between 1000
// and 10000, so a mixed-up lookup can still hit a row.
#define AC_COLUMNS_经验等级(X) \
  X(Int, ID, (1000, 11000)) \
  X(Int, Level, (0, 10000)) \
  X(Int, 经验值, (-1, kAnyId)) \
  X(Int, 到下级的经验值, (0, kAnyId))
AC_ROW_CLASS(经验等级, "Level_经验等级_Sheet", "ID", AC_COLUMNS_经验等级)

#define AC_COLUMNS_职业(X) \
  X(Int, ID, (2001, 2006)) \
  X(Text, 头像灰, (kPathBytes)) \
  X(Text, 头像亮, (kPathBytes)) \
  X(Text, 名称, (kNameBytes)) \
  X(Text, 职业介绍, (kDescriptionBytes)) \
  X(Int, 技能1, (0, kAnyId)) \
  X(Int, 技能2, (0, kAnyId)) \
  X(Int, 技能3, (0, kAnyId))
AC_ROW_CLASS(职业, "Worker_职业_Sheet", "ID", AC_COLUMNS_职业)

#define AC_COLUMNS_行为(X) \
  X(Int, id, (5001, 5022)) \
  X(Int, 类型, (0, 99)) \
  X(Text, 行为介绍, (kDescriptionBytes))
AC_ROW_CLASS(行为, "Action_行为_Sheet", "id", AC_COLUMNS_行为)

using 通用掉落池 = DropPoolRow<"Drop_通用掉落池_Sheet">;

// Item lines point at rows of this type, so its accessors are what screens reach through
// ItemData::data.
#define AC_COLUMNS_道具(X) \
  X(Int, Id, (1, kAnyId)) \
  X(Int, 类型, (1, 99)) \
  X(Int, 品质, (0, 99)) \
  X(Text, 名字, (kNameBytes)) \
  X(Text, 介绍, (kDescriptionBytes)) \
  X(Text, Icon, (kPathBytes)) \
  X(Int, 前往, (0, kAnyId))
// Unlike the pools, whose key is "id", this table's key is "Id".
AC_ROW_CLASS(道具, "Item_道具_Sheet", "Id", AC_COLUMNS_道具)

}  // namespace game
