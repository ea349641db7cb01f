/*
 * Converts between the wall clock, a calendar value without a zone, and its text. Parse reads a
 * first run of digits and lets the next character choose between the ISO form and the slash form;
 * both end at one shared check that the whole text was used and the date exists. ToInvariantString
 * writes the slash form in whole seconds, so a trip through text loses the microseconds.
 */
#include "game/player/LocalDateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/Clock.h"

namespace game {

namespace {

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table, so it must be 1 to 12; Valid tests it before calling this.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

bool Valid(const LocalDateTime& t) {
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
         t.minute <= 59 && t.second >= 0 && t.second <= 59 && t.microsecond >= 0 && t.microsecond <= 999999;
}

// Reads 1 .. maxDigits decimal digits at text[pos].
bool Digits(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& out) {
  int n = 0;
  out = 0;
  while (pos < text.size() && n < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
    out = out * 10 + (text[pos] - '0');
    ++pos;
    ++n;
  }
  // Digits beyond maxDigits stay unread and fail at the separator or end the caller tests next.
  // The position and the output may have moved even when this returns false.
  return n >= minDigits;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos < text.size() && text[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

}  // namespace

LocalDateTime LocalDateTime::Now() {
  auto now = engine::WallClock::Now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
  LocalDateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as :59
  // The remainder keeps its sign in C++, so a time before 1970 can give -250000, which becomes
  // 750000 to stay within the valid range.
  t.microsecond = int(micros < 0 ? micros + 1000000 : micros);
  return t;
}

std::string LocalDateTime::ToInvariantString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
  return buf;
}

bool LocalDateTime::Parse(std::string_view text, LocalDateTime& out) {
  LocalDateTime t;
  size_t pos = 0;
  int first = 0;
  if (!Digits(text, pos, 1, 4, first)) return false;
  if (pos < text.size() && text[pos] == '-') {
    // ISO 8601
    t.year = first;
    // The year must fill four digits: "987-01-02" leaves pos at 3 and is refused.
    if (pos != 4 || !Expect(text, pos, '-') || !Digits(text, pos, 2, 2, t.month) || !Expect(text, pos, '-') ||
        !Digits(text, pos, 2, 2, t.day))
      return false;
    if (pos < text.size()) {
      if (!(Expect(text, pos, 'T') || Expect(text, pos, ' ')) || !Digits(text, pos, 2, 2, t.hour) ||
          !Expect(text, pos, ':') || !Digits(text, pos, 2, 2, t.minute) || !Expect(text, pos, ':') ||
          !Digits(text, pos, 2, 2, t.second))
        return false;
      if (Expect(text, pos, '.')) {
        int digits = 0;
        t.microsecond = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
          // Digits past the sixth are consumed but dropped, not rounded: ".1234567" gives 123456.
          if (digits < 6) t.microsecond = t.microsecond * 10 + (text[pos] - '0');
          ++digits;
          ++pos;
        }
        if (digits == 0) return false;
        // Scales a short fraction up to microseconds: ".25" reads as 25, and four more steps make
        // it 250000.
        for (int d = digits; d < 6; ++d) t.microsecond *= 10;
      }
    }
  } else {
    // month/day/year [hour:minute[:second]]
    t.month = first;
    // The first number was read with up to four digits, so a month written as "012" has to be
    // refused here.
    if (pos > 2 || !Expect(text, pos, '/') || !Digits(text, pos, 1, 2, t.day) || !Expect(text, pos, '/') ||
        !Digits(text, pos, 4, 4, t.year))
      return false;
    if (pos < text.size()) {
      if (!Expect(text, pos, ' ') || !Digits(text, pos, 1, 2, t.hour) || !Expect(text, pos, ':') ||
          !Digits(text, pos, 1, 2, t.minute))
        return false;
      // Seconds may be left out and then stay 0, but a colon with no digit after it is refused.
      if (Expect(text, pos, ':') && !Digits(text, pos, 1, 2, t.second)) return false;
    }
  }
  // A trailing "Z" leaves pos short of the end, and 02/30/2024 fails Valid. In both cases the
  // caller's value is untouched.
  if (pos != text.size() || !Valid(t)) return false;
  out = t;
  return true;
}

}  // namespace game
