#pragma once
// Numbers, ids and small arithmetic the game's folders share, written once here.
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

// The item that is the player's experience: paid into ExpCur, never stored in the inventory.
inline constexpr int32_t kExperienceItem = 10010;
// Items of this 类型 are paid on the spot and never kept in the inventory.
inline constexpr int32_t kNotStoredItemType = 10;

// Truncation toward zero into 32 bits; what no 32-bit integer holds (an infinity or NaN from a
// malformed slot, a quotient out of range) is 0.
inline int32_t Trunc(float v) {
  if (!std::isfinite(v) || v >= 2147483648.f || v < -2147483648.f) return 0;
  return int32_t(v);
}

// Sums stop at the ends of the 32-bit range instead of wrapping round to the other sign.
inline int32_t Saturate(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}
inline int32_t SaturatingAdd(int32_t a, int32_t b) { return Saturate(int64_t(a) + int64_t(b)); }

}  // namespace game
