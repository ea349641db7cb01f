/*
 * Derives margins and ad sizes from the screen width and keeps them as static state. The functions
 * obtain the width through EnsureInit, while code that reads a field such as left directly gets
 * its default until Init has run.
 */
#include "game/ads/Sizi.h"

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "game/core/Services.h"
#include "game/core/SharedValues.h"
#include "game/data/Rows.h"

namespace game {
void Sizi::Init(int32_t width) {
  screenWidth_ = width;
  // A screen 720 wide gives scale 1.5 and margins of trunc(16.67) = 16, so AdWidth is 688.
  scale = width > 0 ? 1080.f / float(width) : 1.f;
  distance = 20;
  top = 150;
  left = Trunc(25.f / scale);
  right = Trunc(25.f / scale);
  bottom = 250;
  initialised_ = true;
}

void Sizi::EnsureInit() {
  if (initialised_) return;
  engine::Engine* e = TheEngine();
  Init(e ? e->screenSize().x : 1080);
}

int32_t Sizi::screenWidth() {
  EnsureInit();
  return screenWidth_;
}

int32_t Sizi::AdWidth() {
  EnsureInit();
  return screenWidth_ - left - right;
}

int32_t Sizi::BannerHeight(const 广告位类型& slot) {
  if (slot.宽() == 0) return 0;
  return Trunc(float(AdWidth()) / float(slot.宽()) * float(slot.高()));
}

int32_t Sizi::BannerHeightAfterClose(const 广告位类型& slot) {
  if (slot.宽() == 0) return 0;
  // The division drops its fraction: at AdWidth 1030 a slot of 640 by 100 gives 100 * 1 = 100,
  // where BannerHeight gives 160.
  int64_t h = int64_t(slot.高()) * (int64_t(AdWidth()) / int64_t(slot.宽()));
  return h > std::numeric_limits<int32_t>::max() || h < std::numeric_limits<int32_t>::min() ? 0 : int32_t(h);
}

int32_t Sizi::NativeHeight(const 广告位类型& slot) {
  // Written as a negation so that NaN also ends in 0.
  if (!(slot.比例() > 0)) return 0;
  return Trunc(float(AdWidth()) / slot.比例());
}

}  // namespace game
