#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/DataRow.h"

namespace game {

// The row classes of the eighteen design tables, one per table and named as the table. Each
// column lives in a private `_<column>` member behind a read-only accessor of the column's name;
// only the table loader fills them, through the column list.

class 广告位类型 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Ads_广告位类型_Sheet";
  static constexpr std::string_view kKeyColumn = "id";
  static std::span<const ColumnDef<广告位类型>> Columns();
  void OnAfterSerialized() override {}

  int32_t id() const { return _id; }
  int32_t 五大类型() const { return _五大类型; }
  int32_t 细分类型() const { return _细分类型; }
  const std::string& 广告位id() const { return _广告位id; }
  const std::string& 广告名字() const { return _广告名字; }
  int32_t 宽() const { return _宽; }
  int32_t 高() const { return _高; }
  float 比例() const { return _比例; }
  int32_t 掉落池1() const { return _掉落池1; }
  int32_t 掉落池2() const { return _掉落池2; }

 private:
  int32_t _id = 0;
  int32_t _五大类型 = 0;
  int32_t _细分类型 = 0;
  std::string _广告位id;
  std::string _广告名字;
  int32_t _宽 = 0;
  int32_t _高 = 0;
  float _比例 = 0;
  int32_t _掉落池1 = 0;
  int32_t _掉落池2 = 0;
};

class 广告类型 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Ads_广告类型_Sheet";
  static constexpr std::string_view kKeyColumn = "id";
  static std::span<const ColumnDef<广告类型>> Columns();
  void OnAfterSerialized() override {}

  int32_t id() const { return _id; }
  const std::string& 类型名() const { return _类型名; }
  int32_t 类型() const { return _类型; }
  const std::string& 介绍() const { return _介绍; }
  const std::string& 首次奖励() const { return _首次奖励; }
  const std::string& 对应广告id() const { return _对应广告id; }

 private:
  int32_t _id = 0;
  std::string _类型名;
  int32_t _类型 = 0;
  std::string _介绍;
  std::string _首次奖励;
  std::string _对应广告id;
};

class Banner掉落池 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Drop_Banner掉落池_Sheet";
  static constexpr std::string_view kKeyColumn = "id";
  static std::span<const ColumnDef<Banner掉落池>> Columns();
  void OnAfterSerialized() override {}

  int32_t id() const { return _id; }
  int32_t 概率区间左() const { return _概率区间左; }
  int32_t 概率区间右() const { return _概率区间右; }
  const std::string& 道具() const { return _道具; }

 private:
  int32_t _id = 0;
  int32_t _概率区间左 = 0;
  int32_t _概率区间右 = 0;
  std::string _道具;
};

class 原生掉落池 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Drop_原生掉落池_Sheet";
  static constexpr std::string_view kKeyColumn = "id";
  static std::span<const ColumnDef<原生掉落池>> Columns();
  void OnAfterSerialized() override {}

  int32_t id() const { return _id; }
  int32_t 概率区间左() const { return _概率区间左; }
  int32_t 概率区间右() const { return _概率区间右; }
  const std::string& 道具() const { return _道具; }

 private:
  int32_t _id = 0;
  int32_t _概率区间左 = 0;
  int32_t _概率区间右 = 0;
  std::string _道具;
};

class 图鉴 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Pokedex_图鉴_Sheet";
  static constexpr std::string_view kKeyColumn = "Id";
  static std::span<const ColumnDef<图鉴>> Columns();
  void OnAfterSerialized() override {}

  int32_t Id() const { return _Id; }
  const std::string& 奖励() const { return _奖励; }
  const std::string& 合成条件() const { return _合成条件; }
  int32_t 广告类型ID() const { return _广告类型ID; }
  int32_t 稀有度() const { return _稀有度; }
  const std::string& Icon() const { return _Icon; }
  const std::string& 名字() const { return _名字; }
  const std::string& 介绍() const { return _介绍; }

 private:
  int32_t _Id = 0;
  std::string _奖励;
  std::string _合成条件;
  int32_t _广告类型ID = 0;
  int32_t _稀有度 = 0;
  std::string _Icon;
  std::string _名字;
  std::string _介绍;
};

class 图鉴经验 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Pokedex_图鉴经验_Sheet";
  static constexpr std::string_view kKeyColumn = "等级";
  static std::span<const ColumnDef<图鉴经验>> Columns();
  void OnAfterSerialized() override {}

  int32_t 等级() const { return _等级; }
  int32_t 需要的经验() const { return _需要的经验; }
  int32_t 下一级需要经验() const { return _下一级需要经验; }

 private:
  int32_t _等级 = 0;
  int32_t _需要的经验 = 0;
  int32_t _下一级需要经验 = 0;
};

class 成就 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Achivement_成就_Sheet";
  static constexpr std::string_view kKeyColumn = "Id";
  static std::span<const ColumnDef<成就>> Columns();
  void OnAfterSerialized() override {}

  int32_t Id() const { return _Id; }
  int32_t 类型() const { return _类型; }
  int32_t 稀有度() const { return _稀有度; }
  const std::string& 行为限制() const { return _行为限制; }
  const std::string& 名字() const { return _名字; }
  const std::string& Icon() const { return _Icon; }
  const std::string& 奖励() const { return _奖励; }
  const std::string& 介绍() const { return _介绍; }

 private:
  int32_t _Id = 0;
  int32_t _类型 = 0;
  int32_t _稀有度 = 0;
  std::string _行为限制;
  std::string _名字;
  std::string _Icon;
  std::string _奖励;
  std::string _介绍;
};

class 成就经验 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Achivement_成就经验_Sheet";
  static constexpr std::string_view kKeyColumn = "等级";
  static std::span<const ColumnDef<成就经验>> Columns();
  void OnAfterSerialized() override {}

  int32_t 等级() const { return _等级; }
  int32_t ID() const { return _ID; }
  int32_t 需要的经验() const { return _需要的经验; }
  int32_t 下一级经验() const { return _下一级经验; }
  int32_t 掉落数量() const { return _掉落数量; }

 private:
  int32_t _等级 = 0;
  int32_t _ID = 0;
  int32_t _需要的经验 = 0;
  int32_t _下一级经验 = 0;
  int32_t _掉落数量 = 0;
};

class 技能列表 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Skill_技能列表_Sheet";
  static constexpr std::string_view kKeyColumn = "ID";
  static std::span<const ColumnDef<技能列表>> Columns();
  void OnAfterSerialized() override {}

  int32_t ID() const { return _ID; }
  const std::string& 技能名称() const { return _技能名称; }
  const std::string& Icon() const { return _Icon; }
  const std::string& 技能介绍() const { return _技能介绍; }
  int32_t MaxLv() const { return _MaxLv; }
  int32_t 基础数() const { return _基础数; }
  float 基础率() const { return _基础率; }
  float 升级数() const { return _升级数; }
  float 升级率() const { return _升级率; }
  float 满级效果() const { return _满级效果; }

 private:
  int32_t _ID = 0;
  std::string _技能名称;
  std::string _Icon;
  std::string _技能介绍;
  int32_t _MaxLv = 0;
  int32_t _基础数 = 0;
  float _基础率 = 0;
  float _升级数 = 0;
  float _升级率 = 0;
  float _满级效果 = 0;
};

class 掉落池子 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Drop_掉落池子_Sheet";
  static constexpr std::string_view kKeyColumn = "id";
  static std::span<const ColumnDef<掉落池子>> Columns();
  void OnAfterSerialized() override {}

  int32_t id() const { return _id; }
  int32_t 类型() const { return _类型; }
  const std::string& 池子名称() const { return _池子名称; }
  int32_t 随机数量() const { return _随机数量; }
  const std::string& 固定掉落() const { return _固定掉落; }
  int32_t 需要时长() const { return _需要时长; }

 private:
  int32_t _id = 0;
  int32_t _类型 = 0;
  std::string _池子名称;
  int32_t _随机数量 = 0;
  std::string _固定掉落;
  int32_t _需要时长 = 0;
};

class 插屏掉落池 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Drop_插屏掉落池_Sheet";
  static constexpr std::string_view kKeyColumn = "id";
  static std::span<const ColumnDef<插屏掉落池>> Columns();
  void OnAfterSerialized() override {}

  int32_t id() const { return _id; }
  int32_t 概率区间左() const { return _概率区间左; }
  int32_t 概率区间右() const { return _概率区间右; }
  const std::string& 道具() const { return _道具; }

 private:
  int32_t _id = 0;
  int32_t _概率区间左 = 0;
  int32_t _概率区间右 = 0;
  std::string _道具;
};

class 时间关卡 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Hurdle_时间关卡_Sheet";
  static constexpr std::string_view kKeyColumn = "关卡";
  static std::span<const ColumnDef<时间关卡>> Columns();
  void OnAfterSerialized() override {}

  int32_t 关卡() const { return _关卡; }
  const std::string& 名字() const { return _名字; }
  const std::string& 解释() const { return _解释; }
  int32_t 时间() const { return _时间; }
  int32_t 一星数量() const { return _一星数量; }
  const std::string& 一星奖励() const { return _一星奖励; }
  int32_t 二星数量() const { return _二星数量; }
  const std::string& 二星奖励() const { return _二星奖励; }
  int32_t 三星数量() const { return _三星数量; }
  const std::string& 三星奖励() const { return _三星奖励; }
  int32_t 广告生成数量() const { return _广告生成数量; }

 private:
  int32_t _关卡 = 0;
  std::string _名字;
  std::string _解释;
  int32_t _时间 = 0;
  int32_t _一星数量 = 0;
  std::string _一星奖励;
  int32_t _二星数量 = 0;
  std::string _二星奖励;
  int32_t _三星数量 = 0;
  std::string _三星奖励;
  int32_t _广告生成数量 = 0;
};

class 纯享掉落池 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Drop_纯享掉落池_Sheet";
  static constexpr std::string_view kKeyColumn = "id";
  static std::span<const ColumnDef<纯享掉落池>> Columns();
  void OnAfterSerialized() override {}

  int32_t id() const { return _id; }
  int32_t 概率区间左() const { return _概率区间左; }
  int32_t 概率区间右() const { return _概率区间右; }
  const std::string& 道具() const { return _道具; }

 private:
  int32_t _id = 0;
  int32_t _概率区间左 = 0;
  int32_t _概率区间右 = 0;
  std::string _道具;
};

class 经验等级 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Level_经验等级_Sheet";
  static constexpr std::string_view kKeyColumn = "ID";
  static std::span<const ColumnDef<经验等级>> Columns();
  void OnAfterSerialized() override {}

  int32_t ID() const { return _ID; }
  int32_t Level() const { return _Level; }
  int32_t 经验值() const { return _经验值; }
  int32_t 到下级的经验值() const { return _到下级的经验值; }

 private:
  int32_t _ID = 0;
  int32_t _Level = 0;
  int32_t _经验值 = 0;
  int32_t _到下级的经验值 = 0;
};

class 职业 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Worker_职业_Sheet";
  static constexpr std::string_view kKeyColumn = "ID";
  static std::span<const ColumnDef<职业>> Columns();
  void OnAfterSerialized() override {}

  int32_t ID() const { return _ID; }
  const std::string& 头像灰() const { return _头像灰; }
  const std::string& 头像亮() const { return _头像亮; }
  const std::string& 名称() const { return _名称; }
  const std::string& 职业介绍() const { return _职业介绍; }
  int32_t 技能1() const { return _技能1; }
  int32_t 技能2() const { return _技能2; }
  int32_t 技能3() const { return _技能3; }

 private:
  int32_t _ID = 0;
  std::string _头像灰;
  std::string _头像亮;
  std::string _名称;
  std::string _职业介绍;
  int32_t _技能1 = 0;
  int32_t _技能2 = 0;
  int32_t _技能3 = 0;
};

class 行为 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Action_行为_Sheet";
  static constexpr std::string_view kKeyColumn = "id";
  static std::span<const ColumnDef<行为>> Columns();
  void OnAfterSerialized() override {}

  int32_t id() const { return _id; }
  int32_t 类型() const { return _类型; }
  const std::string& 行为介绍() const { return _行为介绍; }

 private:
  int32_t _id = 0;
  int32_t _类型 = 0;
  std::string _行为介绍;
};

class 通用掉落池 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Drop_通用掉落池_Sheet";
  static constexpr std::string_view kKeyColumn = "id";
  static std::span<const ColumnDef<通用掉落池>> Columns();
  void OnAfterSerialized() override {}

  int32_t id() const { return _id; }
  int32_t 概率区间左() const { return _概率区间左; }
  int32_t 概率区间右() const { return _概率区间右; }
  const std::string& 道具() const { return _道具; }

 private:
  int32_t _id = 0;
  int32_t _概率区间左 = 0;
  int32_t _概率区间右 = 0;
  std::string _道具;
};

class 道具 : public DataRowBase {
 public:
  static constexpr std::string_view kSheetClass = "Item_道具_Sheet";
  static constexpr std::string_view kKeyColumn = "Id";
  static std::span<const ColumnDef<道具>> Columns();
  void OnAfterSerialized() override {}

  int32_t Id() const { return _Id; }
  int32_t 类型() const { return _类型; }
  int32_t 品质() const { return _品质; }
  const std::string& 名字() const { return _名字; }
  const std::string& 介绍() const { return _介绍; }
  const std::string& Icon() const { return _Icon; }
  int32_t 前往() const { return _前往; }

 private:
  int32_t _Id = 0;
  int32_t _类型 = 0;
  int32_t _品质 = 0;
  std::string _名字;
  std::string _介绍;
  std::string _Icon;
  int32_t _前往 = 0;
};

}  // namespace game
