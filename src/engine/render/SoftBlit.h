#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Pixel work the software renderer does itself: SDL's own scaled or colour-modulated software
// blits are several times slower than a plain alpha blit, so such draws are prepared once with
// these and then blitted 1:1.

// The `sw` x `sh` part at (`sx`, `sy`) of straight-alpha ARGB8888 `argb` (`pitch` bytes a row) as
// premultiplied ARGB8888 words, `sw` a row: the form ScaleAndTint reads.
std::vector<uint32_t> PremultipliedArgb(const void* argb, int pitch, int sx, int sy, int sw, int sh);

// Makes `outW` x `outH` straight-alpha ARGB8888 pixels from the `sw` x `sh` part at (`sx`, `sy`)
// of premultiplied `src` (`srcPitch` pixels a row): bilinear filtered, so transparent texels
// leave no dark fringe, then multiplied by `tint`.
void ScaleAndTint(const uint32_t* src, int srcPitch, int sx, int sy, int sw, int sh, int outW, int outH,
                  Color tint, uint32_t* out);

}  // namespace engine
