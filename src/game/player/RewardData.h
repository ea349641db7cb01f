#pragma once
// The item lines and the reward screen's data are plain table-side types now; this header keeps
// the includes of the record's rules and the screens short.
#include "game/data/ItemData.h"
