/*
 * Fills a native ad's layout template with default places, colours and text sizes. Only the frame
 * follows the screen size; the elements inside it have fixed pixel places.
 */
#include "game/ads/AdsData.h"

#include "engine/Engine.h"
#include "game/core/Services.h"

namespace game {
namespace {
ATNativeItemPropertyData Item(int32_t x, int32_t y, int32_t w, int32_t h, const char* bg, const char* text,
                              int32_t size) {
  return ATNativeItemPropertyData{x, y, w, h, bg, text, size, true};
}
// The fallback size lets a template be made while no engine runs.
engine::Vec2i ScreenNow() {
  engine::Engine* e = TheEngine();
  return e ? e->screenSize() : engine::Vec2i{1080, 1920};
}
}  // namespace

NativeData::NativeData() : NativeData(ScreenNow().x, ScreenNow().y) {}

// On a 1080 x 1920 screen the frame starts at y 480 and is 960 high, the middle half. The dislike
// button ends at 825 + 75 = 900, flush with the right edge of the call-to-action button.
NativeData::NativeData(int32_t screenWidth, int32_t screenHeight)
    : parentProperty(Item(0, screenHeight / 4, screenWidth, screenHeight / 2, "#ffffff", "#000000", 17)),
      adLogoProperty(Item(0, 0, 90, 60, "#ffffff", "#000000", 17)),
      appIconProperty(Item(0, 100, 180, 150, "#ffffff", "#000000", 17)),
      ctaButtonProperty(Item(0, 400, 900, 150, "#ff21bcab", "#ffffff", 17)),
      descProperty(Item(180, 250, 700, 140, "#ffffff", "#777777", 10)),
      mainImageProperty(Item(180, 20, 700, 290, "#ffffff", "#000000", 17)),
      titleProperty(Item(0, 300, 180, 150, "#ffffff", "#000000", 12)),
      dislikeButtonProperty(Item(825, 0, 75, 75, "#00000000", "#000000", 12)) {}

}  // namespace game
