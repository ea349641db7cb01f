// The tables' item-list and id-list texts, read from arbitrary bytes: a malformed text is a
// DataError, never anything else.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/core/DataError.h"
#include "game/core/Utils.h"
#include "game/data/CellText.h"
#include "game/data/ItemMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    game::ItemMap items = game::Utils::StrToNumDic(text);
    if (items.empty()) std::abort();  // an item list holds at least one pair
  } catch (const game::DataError&) {
  }
  try {
    std::vector<int> ids = game::Utils::StrToItemList(text);
    if (ids.empty()) std::abort();
  } catch (const game::DataError&) {
  }
  float f = 0;
  game::ParseCellFloat(text, f);
  return 0;
}
