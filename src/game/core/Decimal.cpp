#include "game/core/Decimal.h"

#include <cctype>
#include <cstdlib>

namespace game {
namespace {
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

// `out` is written only on success. Trailing zeros are kept, so "1.50" stays 1.50.
bool Decimal::Parse(std::string_view text, bool allowExponent, Decimal& out) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string digits;
  int scale = 0;
  bool anyDigit = false;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, anyDigit = true) digits += text[i];
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, anyDigit = true) {
      digits += text[i];
      ++scale;
    }
  }
  if (!anyDigit) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    if (!allowExponent) return false;
    ++i;
    bool expNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
    long exponent = 0;
    bool expDigit = false;
    // Digits stop being added once the value reaches 100000, which prevents overflow and still
    // leaves it above the limit of 1000.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, expDigit = true)
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    if (!expDigit || exponent > 1000) return false;
    if (expNegative) {
      scale += int(exponent);
    } else if (exponent <= scale) {
      scale -= int(exponent);
    } else {
      // For "1.5e3" the digits are 15 and the scale 1, so two zeros are added, giving 1500.
      digits.append(size_t(exponent - scale), '0');
      scale = 0;
    }
  }
  if (i != text.size()) return false;
  // Keep at least one digit before the point.
  if (int(digits.size()) <= scale) digits.insert(0, size_t(scale + 1 - int(digits.size())), '0');
  // Strips leading zeros but spares the last digit before the point: "007.50" becomes 7.50.
  size_t lead = 0;
  while (lead + 1 < digits.size() - size_t(scale) && digits[lead] == '0') ++lead;
  digits.erase(0, lead);
  bool zero = digits.find_first_not_of('0') == std::string::npos;
  // Zero never carries a sign, so "-0.0" prints as 0.0.
  out.negative = negative && !zero;
  out.digits = std::move(digits);
  out.scale = scale;
  return true;
}

std::string Decimal::ToString() const {
  std::string s = negative ? "-" : "";
  size_t whole = digits.size() - size_t(scale);
  s.append(digits, 0, whole);
  if (scale > 0) {
    s += '.';
    s.append(digits, whole, std::string::npos);
  }
  return s;
}

double Decimal::ToDouble() const { return std::strtod(ToString().c_str(), nullptr); }

}  // namespace game
