/*
 * Gives each row type a sheet class of its own, which the asset loader uses as the template
 * argument that selects the row type, its columns and its sheet name. A new table needs its row
 * type in Rows.h, a class here and an entry in AllSheetClasses; without that entry LoadAll never
 * asks for it.
 */
#pragma once
#include "game/data/DataRow.h"
#include "game/data/Rows.h"

namespace game {

// One sheet class per table: the rows of that table in sheet order (`elements`).

class Ads_广告位类型_Sheet final : public DataSheet<广告位类型> {};
class Ads_广告类型_Sheet final : public DataSheet<广告类型> {};
// The row type is an instance of DropPoolRow, so its name text must match this class name.
class Drop_Banner掉落池_Sheet final : public DataSheet<Banner掉落池> {};
class Drop_原生掉落池_Sheet final : public DataSheet<原生掉落池> {};
class Pokedex_图鉴_Sheet final : public DataSheet<图鉴> {};
class Pokedex_图鉴经验_Sheet final : public DataSheet<图鉴经验> {};
class Achivement_成就_Sheet final : public DataSheet<成就> {};
class Achivement_成就经验_Sheet final : public DataSheet<成就经验> {};
class Skill_技能列表_Sheet final : public DataSheet<技能列表> {};
class Drop_掉落池子_Sheet final : public DataSheet<掉落池子> {};
class Drop_插屏掉落池_Sheet final : public DataSheet<插屏掉落池> {};
class Hurdle_时间关卡_Sheet final : public DataSheet<时间关卡> {};
class Drop_纯享掉落池_Sheet final : public DataSheet<纯享掉落池> {};
class Level_经验等级_Sheet final : public DataSheet<经验等级> {};
class Worker_职业_Sheet final : public DataSheet<职业> {};
class Action_行为_Sheet final : public DataSheet<行为> {};
class Drop_通用掉落池_Sheet final : public DataSheet<通用掉落池> {};
class Item_道具_Sheet final : public DataSheet<道具> {};

}  // namespace game
