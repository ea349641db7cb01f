/*
 * Supplies two kinds of time: game time, which moves once per frame, and a calendar, which is the
 * system clock or a fixed date carried along by game time. Time's getters read the clock installed
 * by SetClock and give zero when there is none. A fixed calendar is stored as a date plus an
 * anchor, the game time at which that date held, and each reading adds what has passed since. One
 * mutex guards the calendar state, and the helpers that take that state expect it to be held
 * already.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <string>

namespace engine {
namespace {
// Borrowed, not owned: whoever installs a clock must replace it or set null before destroying it.
Clock* g_clock = nullptr;
uint64_t NowNs() {
  return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}
}  // namespace

double VirtualClock::BeginFrame(double fixedStep) {
  delta_ = fixedStep;
  time_ += fixedStep;
  ++frames_;
  return time_;
}

RealClock::RealClock() : start_(NowNs()) {}

double RealClock::BeginFrame(double) {
  double now = double(NowNs() - start_) / 1e9;
  // The first frame reports no step, so the time between construction and that frame is not taken
  // for play.
  delta_ = frames_ == 0 ? 0 : now - time_;
  time_ = now;
  ++frames_;
  return time_;
}

float Time::time() { return g_clock ? float(g_clock->time()) : 0.f; }
double Time::timeDouble() { return g_clock ? g_clock->time() : 0.0; }
float Time::deltaTime() { return g_clock ? float(g_clock->deltaTime()) : 0.f; }
uint64_t Time::frameCount() { return g_clock ? g_clock->frameCount() : 0; }
int64_t Time::TickCountMs() { return int64_t(NowNs() / 1000000); }
namespace {
struct FixedCalendar {
  bool fixed = false;
  WallClock::TimePoint at;        // the calendar at `anchorTime` of the anchor clock's game time
  const Clock* anchor = nullptr;  // null: no game clock, the calendar stands still
  double anchorTime = 0;
};
std::mutex g_calendarMutex;
FixedCalendar g_calendar;

// Never negative: if the anchor clock reads less than at anchoring, the calendar stands still
// instead of going back.
double Elapsed(const FixedCalendar& c) {
  double elapsed = c.anchor ? c.anchor->time() - c.anchorTime : 0;
  return elapsed > 0 ? elapsed : 0;
}

// The last second the calendar accepts: what the system clock's type holds, less a year for the
// calendar to move on by in play (past its end the count would wrap round to 1677).
std::time_t LatestSeconds() {
  using namespace std::chrono;
  return std::time_t(duration_cast<seconds>(WallClock::TimePoint::duration::max()).count() - 366 * 86400);
}

// Stops one tick short of the type's maximum instead of overflowing. The test is written as a
// negation so that a NaN also takes the capped branch and never reaches the cast.
WallClock::TimePoint Later(WallClock::TimePoint t, double seconds) {
  using namespace std::chrono;
  const double room = duration<double>(WallClock::TimePoint::max() - t).count();
  if (!(seconds < room)) return WallClock::TimePoint::max() - WallClock::TimePoint::duration(1);
  return t + duration_cast<WallClock::TimePoint::duration>(duration<double>(seconds));
}
}  // namespace

void Time::SetClock(Clock* clock) {
  std::lock_guard lock(g_calendarMutex);
  // The fixed calendar keeps what the old clock moved it by; the new clock moves it from there.
  if (g_calendar.fixed) {
    // Reads the old clock, which must therefore still be alive here. Example: fixed at 12:00:00
    // with anchor time 10, and the old clock now at 40; the date becomes 12:00:30, and the new
    // clock counts from its own present time.
    g_calendar.at = Later(g_calendar.at, Elapsed(g_calendar));
    g_calendar.anchor = clock;
    g_calendar.anchorTime = clock ? clock->time() : 0;
  }
  g_clock = clock;
}
Clock* Time::clock() { return g_clock; }

WallClock::TimePoint WallClock::Now() {
  std::lock_guard lock(g_calendarMutex);
  FixedCalendar& c = g_calendar;
  if (!c.fixed) return std::chrono::system_clock::now();
  return Later(c.at, Elapsed(c));
}

std::time_t WallClock::NowSeconds() { return std::chrono::system_clock::to_time_t(Now()); }

void WallClock::Fix(TimePoint at) {
  std::lock_guard lock(g_calendarMutex);
  g_calendar = {true, at, g_clock, g_clock ? g_clock->time() : 0};
}

void WallClock::UseSystem() {
  std::lock_guard lock(g_calendarMutex);
  g_calendar = {};
}

bool WallClock::fixed() {
  std::lock_guard lock(g_calendarMutex);
  return g_calendar.fixed;
}

bool WallClock::ParseLocal(std::string_view text, TimePoint& out) { return ParseLocal(text, out, nullptr); }

// Checks the shape, then the ranges, then what the clock can hold; `out` is written only on
// success.
bool WallClock::ParseLocal(std::string_view text, TimePoint& out, std::string* why) {
  auto no = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  // "YYYY-MM-DD HH:MM" with ":SS" optionally: every digit in its place.
  static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  const std::string shape = "a local time \"YYYY-MM-DD HH:MM\" or \"YYYY-MM-DD HH:MM:SS\"";
  if (text.size() != 16 && text.size() != 19) return no(shape);
  for (size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    // A 16-character text is compared with the first 16 places of the shape only; the size test
    // above keeps the index within it.
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return no(shape);
  }
  auto number = [&](size_t at, size_t len) {
    int v = 0;
    for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  int y = number(0, 4), mo = number(5, 2), d = number(8, 2), h = number(11, 2), mi = number(14, 2);
  int sec = text.size() == 19 ? number(17, 2) : 0;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (y < 1970) return no("a date from 1970 on: the calendar starts on 1970-01-01");
  // The month is tested before it indexes kDays. February gains a day in leap years: 2024-02-29
  // passes with 28 + 1, while 2100-02-29 fails because 2100 divides by 100 but not by 400.
  if (mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] + (mo == 2 && leap) || h > 23 || mi > 59 || sec > 59)
    return no(shape + " of a real date and time");
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 2024-03 is stored as 124 and 2.
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = sec;
  tm.tm_isdst = -1;  // the zone's own rule for that date
  std::time_t t = std::mktime(&tm);
  const std::time_t latest = LatestSeconds();
  // mktime reports failure as -1, so that value is refused along with times past the limit.
  if (t == std::time_t(-1) || t > latest) {
    std::tm last{};
    localtime_r(&latest, &last);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &last);
    return no(std::string("a date up to ") + day + ", the last the game's clock holds");
  }
  out = std::chrono::system_clock::from_time_t(t);
  return true;
}

}  // namespace engine
