#pragma once
// The pieces that UI built in code (the ad network's views, the platform's windows) is made of,
// so each such layer draws its own look from the same few parts.
#include <string>

#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextStyle.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace engine::uikit {

// "#rrggbb" of a colour, its alpha apart, as SVG writes it.
std::string SvgColour(Color c);

// A picture drawn from SVG, made once per key (the key names the shape, its size and colours).
// With `background` its pixels are made by the rasterising workers while `placeholder` shows.
SpritePtr SvgSprite(const std::string& key, const std::string& svg, bool background = false,
                    Color placeholder = Color::Clear());

// A child of `parent` at `anchor` of it, with `pivot`, `pos` (y down) and `size`.
Node* AddChildAt(Node& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size);

// A text on `node` shown as written (no markup in names, headlines and posts) that lets taps
// through to what lies beneath.
Text* AddPlainText(Node& node, const std::string& text, int fontSize, Color color, TextAlign align, bool bold);

}  // namespace engine::uikit
