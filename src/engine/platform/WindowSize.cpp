/*
 * Works out how large the window opens, without calling SDL: DisplayScale turns desktop settings
 * into a factor, and DefaultWindowSize applies it and fits the result to the desktop.
 */
#include "engine/platform/WindowSize.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Returns 0 for anything but one whole positive number, so "2x" counts as not said.
float ParsePositive(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v <= 0) return 0;
  return v;
}

// Dots per inch outside this are a display reporting nonsense (a virtual one, a wrong EDID).
bool PlausibleDpi(float dpi) { return dpi >= 48 && dpi <= 600; }

}  // namespace

float DisplayScale(std::string_view gdkScale, std::string_view gdkDpiScale, float displayDpi) {
  float scale = 0;
  if (float gdk = ParsePositive(gdkScale); gdk >= 1) {
    // A GDK_SCALE of 2 with GDK_DPI_SCALE 0.8 gives 1.6, rounded below to 1.5.
    scale = std::floor(gdk);
    if (float dpiScale = ParsePositive(gdkDpiScale); dpiScale > 0) scale *= dpiScale;
  } else if (PlausibleDpi(displayDpi)) {
    scale = displayDpi / 96.f;
  }
  if (scale <= 0) return 1;
  return std::clamp(std::round(scale * 4) / 4, 1.f, 4.f);
}

Vec2i DefaultWindowSize(Vec2i logical, float displayScale, Vec2i usable) {
  if (logical.x <= 0 || logical.y <= 0) logical = {1080, 1920};
  // Written as a negation so that NaN is caught too.
  if (!(displayScale > 0) || !std::isfinite(displayScale)) displayScale = 1;
  float w = logical.x / 2.f * displayScale, h = logical.y / 2.f * displayScale;
  if (usable.x > 0 && usable.y > 0) {
    // 540 by 960 on a 1366 by 768 desktop: 691.2 / 960 = 0.72, giving 389 by 691.
    float fit = std::min({1.f, usable.x * 0.9f / w, usable.y * 0.9f / h});
    w *= fit, h *= fit;
  }
  return {std::max(1, int(std::lround(w))), std::max(1, int(std::lround(h)))};
}

}  // namespace engine
