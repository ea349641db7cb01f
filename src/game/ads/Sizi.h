#pragma once
#include <cstdint>

namespace game {

class 广告位类型;

// Layout values in screen pixels shared by the ad screens and the format managers, computed once
// from the screen width (scale first, then the others).
class Sizi {
 public:
  Sizi() = delete;

  static inline float scale = 1.f;      // reference units (1080 wide) per pixel
  static inline int32_t distance = 20;  // vertical gap between stacked ads
  static inline int32_t top = 150;      // y of the first stacked ad
  static inline int32_t left = 25;      // left margin, x of every stacked ad
  static inline int32_t right = 25;     // right margin
  static inline int32_t bottom = 250;   // height kept free at the bottom of the screen

  // Computes every value for a screen `screenWidth` pixels wide.
  static void Init(int32_t screenWidth);
  // Reads the engine's screen width the first time (after Init, nothing).
  static void EnsureInit();
  static int32_t screenWidth();

  // --- sizes of ads
  // Ad width W: screen width - left - right.
  static int32_t AdWidth();
  // trunc((float)W / 宽 * 高): the height a banner slot is loaded at (0 for a slot without width).
  static int32_t BannerHeight(const 广告位类型& slot);
  // 高 * (W div 宽): the height asked for again after the banner's own close button.
  static int32_t BannerHeightAfterClose(const 广告位类型& slot);
  // trunc(W / 比例): the height a native slot is loaded at (0 for a ratio of 0 or less).
  static int32_t NativeHeight(const 广告位类型& slot);

 private:
  static inline bool initialised_ = false;
  static inline int32_t screenWidth_ = 1080;
};

}  // namespace game
