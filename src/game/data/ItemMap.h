#pragma once
#include "game/core/OrderedMap.h"

namespace game {

// Item id -> amount in the order of the text it was read from: the unit of every reward, cost
// and drop. Item-list texts are read by Utils::StrToNumDic.
using ItemMap = OrderedMap<int, int>;

}  // namespace game
