#include "engine/render/SoftBlit.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
    float pos = (float(o) + 0.5f) * step - 0.5f;
    pos = std::clamp(pos, 0.f, float(count - 1));
    int i0 = int(pos);
    int i1 = std::min(i0 + 1, count - 1);
    taps[size_t(o)] = {from + i0, from + i1, uint32_t(std::lround((pos - float(i0)) * 256.f))};
  }
  return taps;
}

// Premultiplied channels, 8 bits each, in one 64-bit word with room to sum weighted values.
inline uint64_t Spread(uint32_t argb) {
  uint64_t a = argb >> 24;
  uint64_t r = ((argb >> 16) & 0xFF) * a / 255, g = ((argb >> 8) & 0xFF) * a / 255,
           b = (argb & 0xFF) * a / 255;
  return (a << 48) | (r << 32) | (g << 16) | b;
}

inline uint64_t Mix(uint64_t p, uint64_t q, uint32_t w) {  // channels of p*(256-w) + q*w, each < 2^16
  return p * (256 - w) + q * w;
}

}  // namespace

void ScaleAndTint(const uint32_t* src, int srcPitch, int sx, int sy, int sw, int sh, int outW, int outH,
                  Color tint, uint32_t* out) {
  if (sw <= 0 || sh <= 0 || outW <= 0 || outH <= 0) return;
  std::vector<Tap> cols = Taps(sx, sw, outW), rows = Taps(sy, sh, outH);
  const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
  for (int y = 0; y < outH; ++y) {
    const Tap& ry = rows[size_t(y)];
    const uint32_t* r0 = src + size_t(ry.i0) * srcPitch;
    const uint32_t* r1 = src + size_t(ry.i1) * srcPitch;
    uint32_t* o = out + size_t(y) * outW;
    for (int x = 0; x < outW; ++x) {
      const Tap& cx = cols[size_t(x)];
      // Rows first, then columns: each channel ends up scaled by 65536.
      uint64_t top = Mix(Spread(r0[cx.i0]), Spread(r0[cx.i1]), cx.w1);
      uint64_t bottom = Mix(Spread(r1[cx.i0]), Spread(r1[cx.i1]), cx.w1);
      auto channel = [&](int shift) {
        uint64_t t = (top >> shift) & 0xFFFF, b = (bottom >> shift) & 0xFFFF;
        return uint32_t((t * (256 - ry.w1) + b * ry.w1 + 32768) >> 16);
      };
      uint32_t a = channel(48) * ta / 255;
      if (a == 0) {
        o[x] = 0;
        continue;
      }
      uint32_t pa = channel(48);  // premultiplied by this, before the tint's alpha
      uint32_t r = std::min(255u, channel(32) * 255 / pa) * tr / 255;
      uint32_t g = std::min(255u, channel(16) * 255 / pa) * tg / 255;
      uint32_t b = std::min(255u, channel(0) * 255 / pa) * tb / 255;
      o[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace engine
