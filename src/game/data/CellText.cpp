/*
 * Trims the cell, screens its characters and lets std::from_chars convert it; `out` is written
 * only on success.
 */
#include "game/data/CellText.h"

#include <charconv>
#include <cmath>

#include "game/core/Utils.h"

namespace game {

bool ParseCellFloat(std::string_view text, float& out) {
  text = Utils::Trim(text);
  // std::from_chars accepts a leading minus but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  // Tables hold plain decimals: no "inf", "nan" or hex forms.
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return false;
  float value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "1.5-2" stops after 1.5 and fails, as does "1e50", too large
  // for a float.
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace game
