#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/DataRow.h"

namespace game {

// The row classes of the eighteen design tables, one per table and named as the table. Each
// table is declared once, as its list of columns (kind and name, the name being both the header
// in the asset and the accessor's name); AC_ROW_CLASS turns that list into the read-only
// accessors, the private `_<column>` members behind them and the column list the table loader
// fills them through.

// The five weighted drop pools share one layout: a range of the roll and the item it gives.
#define AC_COLUMNS_掉落池(X) \
  X(Int, id) \
  X(Int, 概率区间左) \
  X(Int, 概率区间右) \
  X(Text, 道具)

template <SheetName Sheet>
class DropPoolRow : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = Sheet.View();
  static constexpr std::string_view kKeyColumn = "id";
  static std::span<const ColumnDef<DropPoolRow>> Columns() {
    using Row = DropPoolRow;
    static const ColumnDef<Row> columns[] = {AC_COLUMNS_掉落池(AC_ROW_COLUMN_DEF)};
    return columns;
  }
  void OnAfterSerialized() override {}
  AC_ROW_MEMBERS(AC_COLUMNS_掉落池)
};

#define AC_COLUMNS_广告位类型(X) \
  X(Int, id) \
  X(Int, 五大类型) \
  X(Int, 细分类型) \
  X(Text, 广告位id) \
  X(Text, 广告名字) \
  X(Int, 宽) \
  X(Int, 高) \
  X(Float, 比例) \
  X(Int, 掉落池1) \
  X(Int, 掉落池2)
AC_ROW_CLASS(广告位类型, "Ads_广告位类型_Sheet", "id", AC_COLUMNS_广告位类型)

#define AC_COLUMNS_广告类型(X) \
  X(Int, id) \
  X(Text, 类型名) \
  X(Int, 类型) \
  X(Text, 介绍) \
  X(Text, 首次奖励) \
  X(Text, 对应广告id)
AC_ROW_CLASS(广告类型, "Ads_广告类型_Sheet", "id", AC_COLUMNS_广告类型)

using Banner掉落池 = DropPoolRow<"Drop_Banner掉落池_Sheet">;

using 原生掉落池 = DropPoolRow<"Drop_原生掉落池_Sheet">;

#define AC_COLUMNS_图鉴(X) \
  X(Int, Id) \
  X(Text, 奖励) \
  X(Text, 合成条件) \
  X(Int, 广告类型ID) \
  X(Int, 稀有度) \
  X(Text, Icon) \
  X(Text, 名字) \
  X(Text, 介绍)
AC_ROW_CLASS(图鉴, "Pokedex_图鉴_Sheet", "Id", AC_COLUMNS_图鉴)

#define AC_COLUMNS_图鉴经验(X) \
  X(Int, 等级) \
  X(Int, 需要的经验) \
  X(Int, 下一级需要经验)
AC_ROW_CLASS(图鉴经验, "Pokedex_图鉴经验_Sheet", "等级", AC_COLUMNS_图鉴经验)

#define AC_COLUMNS_成就(X) \
  X(Int, Id) \
  X(Int, 类型) \
  X(Int, 稀有度) \
  X(Text, 行为限制) \
  X(Text, 名字) \
  X(Text, Icon) \
  X(Text, 奖励) \
  X(Text, 介绍)
AC_ROW_CLASS(成就, "Achivement_成就_Sheet", "Id", AC_COLUMNS_成就)

#define AC_COLUMNS_成就经验(X) \
  X(Int, 等级) \
  X(Int, ID) \
  X(Int, 需要的经验) \
  X(Int, 下一级经验) \
  X(Int, 掉落数量)
AC_ROW_CLASS(成就经验, "Achivement_成就经验_Sheet", "等级", AC_COLUMNS_成就经验)

#define AC_COLUMNS_技能列表(X) \
  X(Int, ID) \
  X(Text, 技能名称) \
  X(Text, Icon) \
  X(Text, 技能介绍) \
  X(Int, MaxLv) \
  X(Int, 基础数) \
  X(Float, 基础率) \
  X(Float, 升级数) \
  X(Float, 升级率) \
  X(Float, 满级效果)
AC_ROW_CLASS(技能列表, "Skill_技能列表_Sheet", "ID", AC_COLUMNS_技能列表)

#define AC_COLUMNS_掉落池子(X) \
  X(Int, id) \
  X(Int, 类型) \
  X(Text, 池子名称) \
  X(Int, 随机数量) \
  X(Text, 固定掉落) \
  X(Int, 需要时长)
AC_ROW_CLASS(掉落池子, "Drop_掉落池子_Sheet", "id", AC_COLUMNS_掉落池子)

using 插屏掉落池 = DropPoolRow<"Drop_插屏掉落池_Sheet">;

#define AC_COLUMNS_时间关卡(X) \
  X(Int, 关卡) \
  X(Text, 名字) \
  X(Text, 解释) \
  X(Int, 时间) \
  X(Int, 一星数量) \
  X(Text, 一星奖励) \
  X(Int, 二星数量) \
  X(Text, 二星奖励) \
  X(Int, 三星数量) \
  X(Text, 三星奖励) \
  X(Int, 广告生成数量)
AC_ROW_CLASS(时间关卡, "Hurdle_时间关卡_Sheet", "关卡", AC_COLUMNS_时间关卡)

using 纯享掉落池 = DropPoolRow<"Drop_纯享掉落池_Sheet">;

#define AC_COLUMNS_经验等级(X) \
  X(Int, ID) \
  X(Int, Level) \
  X(Int, 经验值) \
  X(Int, 到下级的经验值)
AC_ROW_CLASS(经验等级, "Level_经验等级_Sheet", "ID", AC_COLUMNS_经验等级)

#define AC_COLUMNS_职业(X) \
  X(Int, ID) \
  X(Text, 头像灰) \
  X(Text, 头像亮) \
  X(Text, 名称) \
  X(Text, 职业介绍) \
  X(Int, 技能1) \
  X(Int, 技能2) \
  X(Int, 技能3)
AC_ROW_CLASS(职业, "Worker_职业_Sheet", "ID", AC_COLUMNS_职业)

#define AC_COLUMNS_行为(X) \
  X(Int, id) \
  X(Int, 类型) \
  X(Text, 行为介绍)
AC_ROW_CLASS(行为, "Action_行为_Sheet", "id", AC_COLUMNS_行为)

using 通用掉落池 = DropPoolRow<"Drop_通用掉落池_Sheet">;

#define AC_COLUMNS_道具(X) \
  X(Int, Id) \
  X(Int, 类型) \
  X(Int, 品质) \
  X(Text, 名字) \
  X(Text, 介绍) \
  X(Text, Icon) \
  X(Int, 前往)
AC_ROW_CLASS(道具, "Item_道具_Sheet", "Id", AC_COLUMNS_道具)

}  // namespace game
