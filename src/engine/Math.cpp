/*
 * Turns hex colour text into a Color, writing the result only when the whole text is valid.
 */
#include "engine/Math.h"

namespace engine {

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHexColor(const char* text, size_t len, Color& out) {
  if (len != 7 && len != 9) return false;
  if (text[0] != '#') return false;
  // Alpha starts opaque and stays so for the seven-character form: "#FF8000" gives 255, 128, 0,
  // 255.
  uint8_t v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (len - 1) / 2; ++i) {
    int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    v[i] = uint8_t(hi * 16 + lo);
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace engine
