#pragma once
#include <string_view>

#include "engine/Math.h"

namespace engine {

// How much larger than at 96 dots per inch the desktop draws things, from what it says (first
// that is usable): GDK_SCALE (a whole factor, as GTK desktops set it, times GDK_DPI_SCALE when
// given), then the display's own dots per inch (SDL reads the desktop's setting or the screen's
// size). 0 or empty: not said. Kept between 1 and 4 and rounded to a quarter, so a slightly odd
// DPI keeps the plain size.
float DisplayScale(std::string_view gdkScale, std::string_view gdkDpiScale, float displayDpi);

// The window's size when none is asked for: half the logical screen times the display's scale,
// shrunk (keeping the logical screen's aspect) to 90 % of the usable desktop when it is known.
Vec2i DefaultWindowSize(Vec2i logical, float displayScale, Vec2i usableDesktop);

}  // namespace engine
