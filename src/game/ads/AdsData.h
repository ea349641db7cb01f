#pragma once
#include <cstdint>
#include <string>

namespace game {

// A rectangle in screen pixels, origin top left, y down: where a screen wants a banner or native.
struct SiziData {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
};

// Place and style of one element of a native ad (relative to the ad's frame, except the frame).
struct ATNativeItemPropertyData {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::string bgcolor;    // "#RRGGBB" or "#AARRGGBB"
  std::string textcolor;  // likewise
  int32_t textsize = 0;
  bool usesPixel = true;
};

// The layout template of a native ad. A new one holds the game's defaults for the current
// screen; the ad manager overwrites only the frame before a show.
class NativeData {
 public:
  // Defaults for the engine's screen (1080 x 1920 when no engine runs).
  NativeData();
  NativeData(int32_t screenWidth, int32_t screenHeight);

  ATNativeItemPropertyData parentProperty;
  ATNativeItemPropertyData adLogoProperty;
  ATNativeItemPropertyData appIconProperty;
  ATNativeItemPropertyData ctaButtonProperty;
  ATNativeItemPropertyData descProperty;
  ATNativeItemPropertyData mainImageProperty;
  ATNativeItemPropertyData titleProperty;
  ATNativeItemPropertyData dislikeButtonProperty;
};

// One ad a screen has shown and taken down, kept until the screen pays for it.
struct AdsShowInfo {
  std::string id;    // placement id
  int32_t time = 0;  // whole seconds it was on screen (or counted by the screen's timer)
};

}  // namespace game
