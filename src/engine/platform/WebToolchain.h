#pragma once
// What the browser build's C++ library (Emscripten's, older than the desktop's) lacks, given to
// every file of that build alone (cmake/Web.cmake includes this header first): text to and from
// floating-point numbers with <charconv>'s contract, and the close-descriptors spawn action.
// Nothing here is seen by the desktop build.
#if defined(__EMSCRIPTEN__) && defined(__cplusplus)
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <system_error>

namespace std {

namespace ac_web {
// strtod's grammar is wider than from_chars': no leading space, no '+', no hexadecimal.
inline bool FromCharsRefuses(const char* first, const char* last) {
  if (first == last) return true;
  const char* p = first;
  if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v' || *p == '+') return true;
  if (*p == '-') ++p;
  return p == last || (*p != '.' && *p != 'i' && *p != 'I' && *p != 'n' && *p != 'N' && (*p < '0' || *p > '9'));
}

template <class T>
from_chars_result FromChars(const char* first, const char* last, T& value) {
  if (FromCharsRefuses(first, last)) return {first, errc::invalid_argument};
  std::string text(first, last);
  // A "0x" prefix reads as the zero before it, as from_chars reads it.
  if (auto x = text.find_first_of("xX"); x != std::string::npos) text.resize(x);
  char* end = nullptr;
  errno = 0;
  long double v = std::strtold(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  T cast = static_cast<T>(v);
  if (errno == ERANGE || (std::isfinite(v) && !std::isfinite(cast))) return {stop, errc::result_out_of_range};
  value = cast;
  return {stop, errc()};
}

// The shortest digits that read back as the same number, as to_chars without a format gives.
template <class T>
to_chars_result ToChars(char* first, char* last, T value, int maxDigits) {
  char buffer[64];
  int n = 0;
  for (int digits = 1; digits <= maxDigits; ++digits) {
    n = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (static_cast<T>(std::strtold(buffer, nullptr)) == value || !std::isfinite(value)) break;
  }
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  for (int i = 0; i < n; ++i) first[i] = buffer[i];
  return {first + n, errc()};
}
}  // namespace ac_web

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return ac_web::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return ac_web::FromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) { return ac_web::ToChars(first, last, value, 9); }
inline to_chars_result to_chars(char* first, char* last, double value) { return ac_web::ToChars(first, last, value, 17); }

}  // namespace std

// A page spawns no programs: the spawn itself reports the failure; this action has nothing to close.
inline int posix_spawn_file_actions_addclosefrom_np(posix_spawn_file_actions_t*, int) { return 0; }
#endif
