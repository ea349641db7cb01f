#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// A local calendar date and time without a time zone, as the record keeps its creation time.
struct LocalDateTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int microsecond = 0;

  static LocalDateTime Now();
  // "MM/dd/yyyy HH:mm:ss": two digits per part but the four-digit year, 24-hour clock.
  std::string ToInvariantString() const;
  // Reads the form above (one or two digits per part, the time optional) or ISO 8601
  // ("yyyy-MM-ddTHH:mm:ss" with optional fraction). False for anything else or an impossible date.
  static bool Parse(std::string_view text, LocalDateTime& out);

  LocalDateTime WithoutFraction() const {
    LocalDateTime t = *this;
    t.microsecond = 0;
    return t;
  }
  bool operator==(const LocalDateTime&) const = default;
};

}  // namespace game
