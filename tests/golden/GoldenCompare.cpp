/*
 * Judges whether two RGBA pictures are close enough, and shrinks a picture to half size. Compare
 * turns away unequal sizes, then counts differing pixels while painting the diff, and holds the
 * count against the allowed share.
 */
#include "golden/GoldenCompare.h"

#include <algorithm>
#include <cstdlib>

namespace golden {

Comparison Compare(const engine::PixelBuffer& kept, const engine::PixelBuffer& now, int channelTolerance,
                   double pixelShare) {
  Comparison c;
  auto size = [](const engine::PixelBuffer& p) {
    return std::to_string(p.width) + "x" + std::to_string(p.height);
  };
  // The loop below uses one index for both buffers, so sizes must match first; on this return diff
  // stays empty.
  if (kept.width != now.width || kept.height != now.height) {
    c.what = "the kept picture is " + size(kept) + ", the one drawn now " + size(now);
    return c;
  }
  c.diff = kept;
  size_t differing = 0;
  const size_t pixels = size_t(kept.width) * kept.height;
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* a = &kept.rgba[i * 4];
    const uint8_t* b = &now.rgba[i * 4];
    int worst = 0;
    for (int ch = 0; ch < 4; ++ch) worst = std::max(worst, std::abs(int(a[ch]) - int(b[ch])));
    uint8_t* d = &c.diff.rgba[i * 4];
    // With a tolerance of 24, a channel 24 off still passes and 25 counts.
    if (worst > channelTolerance) {
      ++differing;
      d[0] = 255, d[1] = 0, d[2] = 0, d[3] = 255;
    } else {
      // The sum is at most 765, so grey runs from 160 to 223 and fits a byte.
      uint8_t grey = uint8_t(160 + (int(a[0]) + a[1] + a[2]) / 12);  // faded, so the red stands out
      d[0] = d[1] = d[2] = grey, d[3] = 255;
    }
  }
  // At 1080x1920 and a share of 0.002 the limit is 4147.2: 4147 differing pixels pass, 4148 fail.
  c.same = double(differing) <= pixelShare * double(pixels);
  if (!c.same)
    c.what = std::to_string(differing) + " of " + std::to_string(pixels) + " pixels differ by more than " +
             std::to_string(channelTolerance);
  return c;
}

engine::PixelBuffer Halve(const engine::PixelBuffer& in) {
  engine::PixelBuffer out;
  // An odd last column or row is dropped, which keeps 2 * x + 1 inside the source.
  out.width = in.width / 2;
  out.height = in.height / 2;
  out.rgba.resize(size_t(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int ch = 0; ch < 4; ++ch) {
        auto at = [&](int xx, int yy) { return int(in.rgba[(size_t(yy) * in.width + xx) * 4 + ch]); };
        int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
        // Adding 2 rounds to nearest: a sum of 7 gives 2, not 1.
        out.rgba[(size_t(y) * out.width + x) * 4 + ch] = uint8_t((sum + 2) / 4);
      }
  return out;
}

}  // namespace golden
