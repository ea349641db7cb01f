/*
 * Lists, for each table, the columns that the CSV reader fills: the header name, the member that
 * takes the cell and the limits that go with it. ReadRows matches these names against the asset's
 * header and writes through the member pointers, so a name must equal the header cell byte for
 * byte, letter case included. It finds cells by name, so the order here need not follow the asset.
 * It doesn't apply the limits: a number outside them is still stored.
 */
#include "game/data/Rows.h"

namespace game {

// Being a member of the row class, this can take the addresses of the private column members,
// which code outside the class could not.
std::span<const ColumnDef<广告位类型>> 广告位类型::Columns() {
  // Static because the returned span only points at the array; a plain local would be gone when
  // the function returns. It is set up once, on the first call.
  static const ColumnDef<广告位类型> columns[] = {
      {"id", &广告位类型::_id, 1, kAnyId},
      {"五大类型", &广告位类型::_五大类型, 1, 4},
      {"细分类型", &广告位类型::_细分类型, 1, 99},
      {"广告位id", &广告位类型::_广告位id, kListBytes},
      {"广告名字", &广告位类型::_广告名字, kNameBytes},
      {"宽", &广告位类型::_宽, 1, 16384},
      {"高", &广告位类型::_高, 1, 16384},
      {"比例", &广告位类型::_比例, 0, 100},
      {"掉落池1", &广告位类型::_掉落池1, 1, kAnyId},
      {"掉落池2", &广告位类型::_掉落池2, 1, kAnyId},
  };
  return columns;
}

// The id has a narrow range, 601 to 621, so a row with a new id beyond 621 needs the upper limit
// raised here.
std::span<const ColumnDef<广告类型>> 广告类型::Columns() {
  static const ColumnDef<广告类型> columns[] = {
      {"id", &广告类型::_id, 601, 621},
      {"类型名", &广告类型::_类型名, kNameBytes},
      {"类型", &广告类型::_类型, 1, 4},
      {"介绍", &广告类型::_介绍, kDescriptionBytes},
      {"首次奖励", &广告类型::_首次奖励, kListBytes},
      {"对应广告id", &广告类型::_对应广告id, kListBytes},
  };
  return columns;
}

std::span<const ColumnDef<Banner掉落池>> Banner掉落池::Columns() {
  static const ColumnDef<Banner掉落池> columns[] = {
      {"id", &Banner掉落池::_id, 1, kAnyId},
      {"概率区间左", &Banner掉落池::_概率区间左, 0, 10000},
      {"概率区间右", &Banner掉落池::_概率区间右, 0, 10000},
      {"道具", &Banner掉落池::_道具, kListBytes},
  };
  return columns;
}

std::span<const ColumnDef<原生掉落池>> 原生掉落池::Columns() {
  static const ColumnDef<原生掉落池> columns[] = {
      {"id", &原生掉落池::_id, 1, kAnyId},
      {"概率区间左", &原生掉落池::_概率区间左, 0, 10000},
      {"概率区间右", &原生掉落池::_概率区间右, 0, 10000},
      {"道具", &原生掉落池::_道具, kListBytes},
  };
  return columns;
}

// The key column is spelled "Id" here and "id" or "ID" in other tables; changing the case would
// make the reader report the column as missing. 奖励 and 合成条件 are stored as raw text, so a malformed
// list in them doesn't show while the cells are read.
std::span<const ColumnDef<图鉴>> 图鉴::Columns() {
  static const ColumnDef<图鉴> columns[] = {
      {"Id", &图鉴::_Id, 1, kAnyId},
      {"奖励", &图鉴::_奖励, kListBytes},
      {"合成条件", &图鉴::_合成条件, kListBytes},
      {"广告类型ID", &图鉴::_广告类型ID, 1, kAnyId},
      {"稀有度", &图鉴::_稀有度, 1, 3},
      {"Icon", &图鉴::_Icon, kPathBytes},
      {"名字", &图鉴::_名字, kNameBytes},
      {"介绍", &图鉴::_介绍, kDescriptionBytes},
  };
  return columns;
}

// Keyed by 等级, which may be 0, unlike the id columns that start at 1.
std::span<const ColumnDef<图鉴经验>> 图鉴经验::Columns() {
  static const ColumnDef<图鉴经验> columns[] = {
      {"等级", &图鉴经验::_等级, 0, 10000},
      {"需要的经验", &图鉴经验::_需要的经验, 0, kAnyId},
      {"下一级需要经验", &图鉴经验::_下一级需要经验, 0, kAnyId},
  };
  return columns;
}

// Entries run left to right, two to a line; missing columns are reported in that order.
std::span<const ColumnDef<成就>> 成就::Columns() {
  static const ColumnDef<成就> columns[] = {
      {"Id", &成就::_Id, 1, kAnyId},      {"类型", &成就::_类型, 0, 99},
      {"稀有度", &成就::_稀有度, 0, 99},  {"行为限制", &成就::_行为限制, kListBytes},
      {"名字", &成就::_名字, kNameBytes}, {"Icon", &成就::_Icon, kPathBytes},
      {"奖励", &成就::_奖励, kListBytes}, {"介绍", &成就::_介绍, kDescriptionBytes},
  };
  return columns;
}

// The key is 等级, not ID, so ID is an ordinary column in this table and may be 0.
std::span<const ColumnDef<成就经验>> 成就经验::Columns() {
  static const ColumnDef<成就经验> columns[] = {
      {"等级", &成就经验::_等级, 0, 10000},
      {"ID", &成就经验::_ID, 0, kAnyId},
      {"需要的经验", &成就经验::_需要的经验, 0, kAnyId},
      {"下一级经验", &成就经验::_下一级经验, 0, kAnyId},
      {"掉落数量", &成就经验::_掉落数量, 0, 100000000},
  };
  return columns;
}

// 基础数 is an integer column, while 基础率, 升级数, 升级率 and 满级效果 are floats. A fraction is therefore fine
// in 升级数 but is reported as no integer in 基础数. The numeric effect columns accept negative values.
std::span<const ColumnDef<技能列表>> 技能列表::Columns() {
  static const ColumnDef<技能列表> columns[] = {
      {"ID", &技能列表::_ID, 1, kAnyId},         {"技能名称", &技能列表::_技能名称, kNameBytes},
      {"Icon", &技能列表::_Icon, kPathBytes},    {"技能介绍", &技能列表::_技能介绍, kDescriptionBytes},
      {"MaxLv", &技能列表::_MaxLv, 1, 1000},     {"基础数", &技能列表::_基础数, -1000000, 1000000},
      {"基础率", &技能列表::_基础率, -100, 100}, {"升级数", &技能列表::_升级数, -10000, 10000},
      {"升级率", &技能列表::_升级率, -100, 100}, {"满级效果", &技能列表::_满级效果, -1000000, 1000000},
  };
  return columns;
}

// 固定掉落 is list text kept unparsed, and 随机数量 may be 0.
std::span<const ColumnDef<掉落池子>> 掉落池子::Columns() {
  static const ColumnDef<掉落池子> columns[] = {
      {"id", &掉落池子::_id, 1, kAnyId},
      {"类型", &掉落池子::_类型, 1, 99},
      {"池子名称", &掉落池子::_池子名称, kNameBytes},
      {"随机数量", &掉落池子::_随机数量, 0, 100},
      {"固定掉落", &掉落池子::_固定掉落, kListBytes},
      {"需要时长", &掉落池子::_需要时长, 0, 86400},
  };
  return columns;
}

std::span<const ColumnDef<插屏掉落池>> 插屏掉落池::Columns() {
  static const ColumnDef<插屏掉落池> columns[] = {
      {"id", &插屏掉落池::_id, 1, kAnyId},
      {"概率区间左", &插屏掉落池::_概率区间左, 0, 10000},
      {"概率区间右", &插屏掉落池::_概率区间右, 0, 10000},
      {"道具", &插屏掉落池::_道具, kListBytes},
  };
  return columns;
}

// Keyed by 关卡. The three star tiers each pair a count with a reward text; no limit ties the counts
// together, so nothing here makes a later tier's count larger than an earlier one's.
std::span<const ColumnDef<时间关卡>> 时间关卡::Columns() {
  static const ColumnDef<时间关卡> columns[] = {
      {"关卡", &时间关卡::_关卡, 1, 10000},
      {"名字", &时间关卡::_名字, kNameBytes},
      {"解释", &时间关卡::_解释, kDescriptionBytes},
      {"时间", &时间关卡::_时间, 1, 3600},
      {"一星数量", &时间关卡::_一星数量, 0, 10000},
      {"一星奖励", &时间关卡::_一星奖励, kListBytes},
      {"二星数量", &时间关卡::_二星数量, 0, 10000},
      {"二星奖励", &时间关卡::_二星奖励, kListBytes},
      {"三星数量", &时间关卡::_三星数量, 0, 10000},
      {"三星奖励", &时间关卡::_三星奖励, kListBytes},
      {"广告生成数量", &时间关卡::_广告生成数量, 1, 1000},
  };
  return columns;
}

std::span<const ColumnDef<纯享掉落池>> 纯享掉落池::Columns() {
  static const ColumnDef<纯享掉落池> columns[] = {
      {"id", &纯享掉落池::_id, 1, kAnyId},
      {"概率区间左", &纯享掉落池::_概率区间左, 0, 10000},
      {"概率区间右", &纯享掉落池::_概率区间右, 0, 10000},
      {"道具", &纯享掉落池::_道具, kListBytes},
  };
  return columns;
}

// Keyed by ID, which starts at 1000, while Level starts at 0, so the two are not interchangeable
// in a lookup. 经验值 is the one column here that admits -1.
std::span<const ColumnDef<经验等级>> 经验等级::Columns() {
  static const ColumnDef<经验等级> columns[] = {
      {"ID", &经验等级::_ID, 1000, 11000},
      {"Level", &经验等级::_Level, 0, 10000},
      {"经验值", &经验等级::_经验值, -1, kAnyId},
      {"到下级的经验值", &经验等级::_到下级的经验值, 0, kAnyId},
  };
  return columns;
}

// The three 技能 columns admit 0, whereas the ID of 技能列表 starts at 1; a 0 therefore names no row
// within that table's limits, and code that looks a skill up must expect to find none.
std::span<const ColumnDef<职业>> 职业::Columns() {
  static const ColumnDef<职业> columns[] = {
      {"ID", &职业::_ID, 2001, 2006},
      {"头像灰", &职业::_头像灰, kPathBytes},
      {"头像亮", &职业::_头像亮, kPathBytes},
      {"名称", &职业::_名称, kNameBytes},
      {"职业介绍", &职业::_职业介绍, kDescriptionBytes},
      {"技能1", &职业::_技能1, 0, kAnyId},
      {"技能2", &职业::_技能2, 0, kAnyId},
      {"技能3", &职业::_技能3, 0, kAnyId},
  };
  return columns;
}

// Ids are limited to 5001 to 5022, so this range has to grow with the table.
std::span<const ColumnDef<行为>> 行为::Columns() {
  static const ColumnDef<行为> columns[] = {
      {"id", &行为::_id, 5001, 5022},
      {"类型", &行为::_类型, 0, 99},
      {"行为介绍", &行为::_行为介绍, kDescriptionBytes},
  };
  return columns;
}

std::span<const ColumnDef<通用掉落池>> 通用掉落池::Columns() {
  static const ColumnDef<通用掉落池> columns[] = {
      {"id", &通用掉落池::_id, 1, kAnyId},
      {"概率区间左", &通用掉落池::_概率区间左, 0, 10000},
      {"概率区间右", &通用掉落池::_概率区间右, 0, 10000},
      {"道具", &通用掉落池::_道具, kListBytes},
  };
  return columns;
}

// 前往 may be 0 although the table's own Id starts at 1.
std::span<const ColumnDef<道具>> 道具::Columns() {
  static const ColumnDef<道具> columns[] = {
      {"Id", &道具::_Id, 1, kAnyId},
      {"类型", &道具::_类型, 1, 99},
      {"品质", &道具::_品质, 0, 99},
      {"名字", &道具::_名字, kNameBytes},
      {"介绍", &道具::_介绍, kDescriptionBytes},
      {"Icon", &道具::_Icon, kPathBytes},
      {"前往", &道具::_前往, 0, kAnyId},
  };
  return columns;
}

}  // namespace game
