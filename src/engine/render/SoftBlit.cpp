/*
 * Resamples and tints ARGB pixels on the CPU in integer arithmetic. PremultipliedArgb multiplies
 * colour by alpha; ScaleAndTint reads such words, blends four neighbours per output pixel, then
 * divides alpha back out and applies the tint. Filter positions are worked out once per column and
 * row, and the reciprocal table is built on first use and shared by later calls.
 */
#include "engine/render/SoftBlit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

struct Tap {
  int i0, i1;
  uint32_t w1;  // weight of i1 in 1/256, i0 gets the rest
};

// Where each output column (or row) samples the source: pixel centres mapped onto pixel centres.
std::vector<Tap> Taps(int from, int count, int out) {
  std::vector<Tap> taps(size_t(std::max(out, 0)));
  float step = float(count) / float(out);
  for (int o = 0; o < out; ++o) {
    // With count 2 and out 4 the step is 0.5, giving -0.25, 0.25, 0.75 and 1.25. The clamp turns
    // the ends into 0 and 1, so edge pixels repeat and nothing outside the part is read; w1
    // becomes 0, 64, 192, 0.
    float pos = (float(o) + 0.5f) * step - 0.5f;
    pos = std::clamp(pos, 0.f, float(count - 1));
    int i0 = int(pos);
    int i1 = std::min(i0 + 1, count - 1);
    taps[size_t(o)] = {from + i0, from + i1, uint32_t(std::lround((pos - float(i0)) * 256.f))};
  }
  return taps;
}

// 65536 * 255 / a: un-premultiplies with a multiply instead of a division.
const std::array<uint32_t, 256>& Reciprocals() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    // Entry 0 stays 0, as there is nothing to divide by. Adding a / 2 rounds to nearest.
    for (uint32_t a = 1; a < 256; ++a) t[a] = (255u * 65536u + a / 2) / a;
    return t;
  }();
  return table;
}

// The four 8-bit channels of a word spread into 16-bit lanes, with room for weighted sums.
inline uint64_t Spread(uint32_t p) {
  return (uint64_t(p >> 24) << 48) | (uint64_t((p >> 16) & 0xFF) << 32) | (uint64_t((p >> 8) & 0xFF) << 16) |
         (p & 0xFF);
}

inline uint32_t Mul255(uint32_t a, uint32_t b) { return (a * b + 127) / 255; }

}  // namespace

std::vector<uint32_t> PremultipliedArgb(const void* argb, int pitch, int sx, int sy, int sw, int sh) {
  std::vector<uint32_t> out(size_t(std::max(sw, 0)) * size_t(std::max(sh, 0)));
  for (int y = 0; y < sh; ++y) {
    // The pitch counts bytes and sx counts pixels, so the row offset is applied before the cast
    // and sx after it.
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb) + size_t(sy + y) * pitch) + sx;
    uint32_t* o = out.data() + size_t(y) * sw;
    for (int x = 0; x < sw; ++x) {
      uint32_t p = row[x], a = p >> 24;
      o[x] =
          a << 24 | Mul255((p >> 16) & 0xFF, a) << 16 | Mul255((p >> 8) & 0xFF, a) << 8 | Mul255(p & 0xFF, a);
    }
  }
  return out;
}

void ScaleAndTint(const uint32_t* src, int srcPitch, int sx, int sy, int sw, int sh, int outW, int outH,
                  Color tint, uint32_t* out) {
  // An empty part or output leaves `out` untouched.
  if (sw <= 0 || sh <= 0 || outW <= 0 || outH <= 0) return;
  const auto& inv = Reciprocals();
  const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
  const bool tinted = !(tint == Color::White());
  // Premultiplied channels (scaled by 65536) to a straight, tinted pixel.
  auto finish = [&](uint32_t a, uint32_t r, uint32_t g, uint32_t b) -> uint32_t {
    if (a == 0) return 0;
    if (a != 255) {
      // For a = 128, k is 130560, so a premultiplied 64 becomes 128. The product fits 32 bits even
      // for a channel of 255 at a = 1.
      uint32_t k = inv[a];
      r = std::min(255u, (r * k + 32768) >> 16);
      g = std::min(255u, (g * k + 32768) >> 16);
      b = std::min(255u, (b * k + 32768) >> 16);
    }
    if (tinted) {
      a = Mul255(a, ta), r = Mul255(r, tr), g = Mul255(g, tg), b = Mul255(b, tb);
      // A faint pixel can round away: alpha 1 under tint alpha 100 gives 0, and its colour is
      // cleared too.
      if (a == 0) return 0;
    }
    return a << 24 | r << 16 | g << 8 | b;
  };

  // At equal size every tap would fall on a whole pixel with w1 = 0, so blending is skipped.
  if (sw == outW && sh == outH) {
    for (int y = 0; y < outH; ++y) {
      const uint32_t* row = src + size_t(sy + y) * srcPitch + sx;
      uint32_t* o = out + size_t(y) * outW;
      for (int x = 0; x < outW; ++x) {
        uint32_t p = row[x];
        o[x] = finish(p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
      }
    }
    return;
  }

  // Taps already include sx and sy, so they index `src` directly.
  std::vector<Tap> cols = Taps(sx, sw, outW), rows = Taps(sy, sh, outH);
  for (int y = 0; y < outH; ++y) {
    const Tap& ry = rows[size_t(y)];
    const uint32_t* r0 = src + size_t(ry.i0) * srcPitch;
    const uint32_t* r1 = src + size_t(ry.i1) * srcPitch;
    const uint64_t wy1 = ry.w1, wy0 = 256 - ry.w1;
    uint32_t* o = out + size_t(y) * outW;
    for (int x = 0; x < outW; ++x) {
      const Tap& cx = cols[size_t(x)];
      const uint64_t wx1 = cx.w1, wx0 = 256 - cx.w1;
      // Each lane stays below 2^16 after one weighting, so rows mix in parallel lanes.
      uint64_t top = Spread(r0[cx.i0]) * wx0 + Spread(r0[cx.i1]) * wx1;
      uint64_t bottom = Spread(r1[cx.i0]) * wx0 + Spread(r1[cx.i1]) * wx1;
      // Both weightings total 256 * 256 = 65536, hence the shift by 16, with 32768 added to round.
      auto lane = [&](int shift) {
        return uint32_t((((top >> shift) & 0xFFFF) * wy0 + ((bottom >> shift) & 0xFFFF) * wy1 + 32768) >> 16);
      };
      o[x] = finish(lane(48), lane(32), lane(16), lane(0));
    }
  }
}

}  // namespace engine
