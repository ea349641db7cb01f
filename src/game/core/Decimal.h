#pragma once
#include <string>
#include <string_view>

namespace game {

// An exact decimal number as read from text: sign, digits and the count of digits after the
// point. It writes itself out in full, never in exponent form.
struct Decimal {
  bool negative = false;
  std::string digits = "0";  // no leading zeros except a lone "0" before the point
  int scale = 0;             // digits after the decimal point

  // Plain ("-123.45") or exponent ("1.234568E+07") form with optional surrounding spaces;
  // false when the text is not a number.
  static bool Parse(std::string_view text, bool allowExponent, Decimal& out);
  std::string ToString() const;
  double ToDouble() const;
  bool operator==(const Decimal&) const = default;
};

}  // namespace game
