#include "game/platform/LocalTicks.h"

#include <chrono>
#include <ctime>

#include "engine/Clock.h"

namespace game {
namespace {

// Days from 1 January of year 1 to the given date (Howard Hinnant's days-from-civil, moved
// from the Unix epoch to year 1).
int64_t DaysFromYear1(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t fromUnix = era * 146097 + doe - 719468;
  return fromUnix + 719162;  // 719162 days from 0001-01-01 to 1970-01-01
}

}  // namespace

int64_t TicksOf(int year, int month, int day, int hour, int minute, int second) {
  int64_t seconds = DaysFromYear1(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  return seconds * kTicksPerSecond;
}

int64_t SystemLocalTicks() {
  using namespace std::chrono;
  auto now = engine::WallClock::Now();
  std::time_t secs = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  int64_t sinceEpoch =
      duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(now.time_since_epoch()).count();
  return TicksOf(1970, 1, 1) + sinceEpoch + int64_t(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace game
