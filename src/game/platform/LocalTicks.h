#pragma once
#include <cstdint>
#include <functional>

namespace game {

// The local date and time as a count of 100-nanosecond ticks since midnight of 1 January of
// year 1 (the form the gift-code signature covers).
using LocalTicksClock = std::function<int64_t()>;
int64_t SystemLocalTicks();

inline constexpr int64_t kTicksPerSecond = 10'000'000;
// Ticks of a local calendar time (proleptic Gregorian calendar).
int64_t TicksOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace game
