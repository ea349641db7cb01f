// Digests and keys written as hexadecimal text, the same on the desktop and in a page.
#include "sdk/net/Digest.h"

namespace sdk::net {
namespace {
std::string Hex(const uint8_t* data, size_t size, const char* digits) {
  std::string s;
  s.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    s += digits[data[i] >> 4];
    s += digits[data[i] & 15];
  }
  return s;
}
}  // namespace

std::string HexUpper(const uint8_t* data, size_t size) { return Hex(data, size, "0123456789ABCDEF"); }
std::string HexLower(const uint8_t* data, size_t size) { return Hex(data, size, "0123456789abcdef"); }

}  // namespace sdk::net
