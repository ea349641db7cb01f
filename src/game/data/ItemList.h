#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/OrderedMap.h"

// Item id -> amount, in the order of the text or of first insertion: the unit of every reward,
// cost and drop.
using ItemMap = OrderedMap<int32_t, int32_t>;

// A malformed item-list or id-list text in the design data.
class ItemListError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The tables' compact texts: "1001_5|1002_1" (id and amount pairs) and "609|610" (ids).
// Spaces around the text, a piece or a number are allowed, and so is a leading sign; anything
// after a second "_" in a pair is ignored. Empty texts, empty pieces, pairs without "_",
// non-numbers and repeated ids in one item list are errors.
namespace itemlist {

// Reads a 32-bit integer the way the tables write one (surrounding spaces, optional sign).
bool ParseInt32(std::string_view text, int32_t& out);
// Reads a 32-bit float in plain or exponent form (surrounding spaces allowed).
bool ParseFloat(std::string_view text, float& out);
std::string_view Trim(std::string_view text);

// Throws ItemListError naming the fault.
ItemMap Parse(std::string_view text);
std::vector<int32_t> ParseIds(std::string_view text);

// The same without throwing: false and `error` set when the text is malformed.
bool TryParse(std::string_view text, ItemMap& out, std::string* error = nullptr);
bool TryParseIds(std::string_view text, std::vector<int32_t>& out, std::string* error = nullptr);

}  // namespace itemlist
