#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace golden {

struct Comparison {
  bool same = false;
  std::string what;          // why not, for the failure message
  engine::PixelBuffer diff;  // the kept picture in grey, differing pixels in red (same size only)
};

// A pixel differs when a channel is more than `channelTolerance` off; the pictures are the same
// while at most `pixelShare` of their pixels differ (text anti-aliasing, rounding of gradients).
Comparison Compare(const engine::PixelBuffer& kept, const engine::PixelBuffer& now, int channelTolerance = 24,
                   double pixelShare = 0.002);

// Half the width and height, each pixel the average of a 2x2 square: the kept pictures are
// a quarter of the screen's pixels, small on disk and still readable.
engine::PixelBuffer Halve(const engine::PixelBuffer& in);

}  // namespace golden
