/*
 * Turns the design tables' compact texts into item maps, id vectors and single numbers. A list
 * text is trimmed, cut at each '|' and read piece by piece; the Try forms do that work and keep
 * the first fault, while Parse and ParseIds call them and throw that fault with the whole text
 * quoted. Results are built in a local and moved out only on success, so a failed call leaves the
 * caller's value as it was.
 */
#include "game/data/ItemList.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace itemlist {
namespace {

// The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
// return, whatever the locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Calls fn once more than there are separators, so empty pieces are passed on too: "1||2" gives
// "1", "" and "2", and an empty text gives one empty piece.
template <class Fn>
void Split(std::string_view text, char sep, Fn&& fn) {
  size_t start = 0;
  while (true) {
    size_t pos = text.find(sep, start);
    if (pos == std::string_view::npos) {
      fn(text.substr(start));
      return;
    }
    fn(text.substr(start, pos - start));
    start = pos + 1;
  }
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool ParseInt32(std::string_view text, int32_t& out) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // Checked after each digit, so the 64-bit value can't overflow on a long run of digits. The
    // extra 1 lets 2147483648 through for "-2147483648"; without a minus the range check below
    // rejects it.
    if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return false;
  out = static_cast<int32_t>(value);
  return true;
}

bool ParseFloat(std::string_view text, float& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  // from_chars takes neither "inf" nor hex here; tables hold plain decimals.
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return false;
  float value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring ptr at the end rejects texts that are a number only at the start, such as "1.5.2",
  // where reading stops after "1.5".
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool TryParse(std::string_view text, ItemMap& out, std::string* error) {
  ItemMap result;
  std::string fault;
  text = Trim(text);
  if (text.empty()) fault = "empty item list";
  if (fault.empty()) {
    Split(text, '|', [&](std::string_view piece) {
      // Split can't be stopped early, so once a piece has failed the later ones are passed over
      // and the first fault is the one reported.
      if (!fault.empty()) return;
      std::string_view pair = Trim(piece);
      size_t us = pair.find('_');
      if (pair.empty()) {
        fault = "empty pair in item list";
        return;
      }
      if (us == std::string_view::npos) {
        fault = "pair " + Quote(pair) + " has no \"_\"";
        return;
      }
      std::string_view idText = pair.substr(0, us);
      std::string_view rest = pair.substr(us + 1);
      // With no second "_" find gives npos and the whole rest is taken; "1001_5_9" reads as item
      // 1001, amount 5.
      std::string_view numText = rest.substr(0, rest.find('_'));
      int32_t id = 0, num = 0;
      if (!ParseInt32(idText, id)) {
        fault = "item id " + Quote(idText) + " is not an integer";
        return;
      }
      if (!ParseInt32(numText, num)) {
        fault = "amount " + Quote(numText) + " is not an integer";
        return;
      }
      // Ids are compared as numbers and amounts are not summed: "5_1|05_2" fails as item 5 listed
      // twice.
      if (!result.try_add(id, num)) fault = "item " + std::to_string(id) + " is listed twice";
    });
  }
  if (!fault.empty()) {
    if (error) *error = fault;
    return false;
  }
  out = std::move(result);
  return true;
}

bool TryParseIds(std::string_view text, std::vector<int32_t>& out, std::string* error) {
  std::vector<int32_t> result;
  std::string fault;
  text = Trim(text);
  if (text.empty()) fault = "empty id list";
  if (fault.empty()) {
    Split(text, '|', [&](std::string_view piece) {
      if (!fault.empty()) return;
      int32_t id = 0;
      if (!ParseInt32(piece, id)) {
        fault = "id " + Quote(Trim(piece)) + " is not an integer";
        return;
      }
      result.push_back(id);
    });
  }
  if (!fault.empty()) {
    if (error) *error = fault;
    return false;
  }
  out = std::move(result);
  return true;
}

ItemMap Parse(std::string_view text) {
  ItemMap out;
  std::string error;
  if (!TryParse(text, out, &error)) throw ItemListError(error + ": " + Quote(text));
  return out;
}

std::vector<int32_t> ParseIds(std::string_view text) {
  std::vector<int32_t> out;
  std::string error;
  if (!TryParseIds(text, out, &error)) throw ItemListError(error + ": " + Quote(text));
  return out;
}

}  // namespace itemlist
