#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Node;
class Image;
class Text;
}  // namespace engine

namespace sdk::ads {

// Places `node` (a child of an overlay layer that fills the screen) at a rectangle given in
// screen pixels.
void PlaceAtPixels(engine::Node& node, float x, float y, float w, float h);
// Places `node` inside its parent at a rectangle in the parent's units, from the top left.
void PlaceLocal(engine::Node& node, float x, float y, float w, float h);
// Screen pixels per overlay unit.
float PixelsPerUnit();

// A tap on the node (its own graphic or a child's) runs `onTap`.
class AdTap : public engine::Component, public engine::PointerHandler {
 public:
  std::function<void()> onTap;
  void OnPointerClick(const engine::PointerData&) override {
    if (onTap && isActiveAndEnabled()) onTap();
  }
};

// --- building blocks of the ad views; rectangles in the parent's units

engine::Node* AddNode(engine::Node& parent, const std::string& name, const engine::Rect& r);
// A filled rectangle; with `radius` its corners are rounded.
engine::Image* AddBox(engine::Node& parent, const std::string& name, const engine::Rect& r,
                      engine::Color color, float radius = 0);
// A vertical gradient box (top colour to bottom colour).
engine::Image* AddGradient(engine::Node& parent, const std::string& name, const engine::Rect& r,
                           engine::Color top, engine::Color bottom, float radius = 0);
engine::Text* AddText(engine::Node& parent, const std::string& name, const engine::Rect& r,
                      const std::string& text, int fontSize, engine::Color color,
                      engine::TextAlign align = engine::TextAlign::UpperLeft, bool bold = false);
// A picture filling `r` (cropped to cover it) or fitting inside it.
engine::Image* AddPicture(engine::Node& parent, const std::string& name, const engine::Rect& r,
                          const std::string& spritePath, bool cover);
// A round button with a cross, for closing; tapping runs `onTap`.
engine::Node* AddCloseButton(engine::Node& parent, const std::string& name, const engine::Rect& r,
                             engine::Color background, engine::Color cross, std::function<void()> onTap);
// A pill-shaped button with a caption.
engine::Node* AddPillButton(engine::Node& parent, const std::string& name, const engine::Rect& r,
                            const std::string& caption, int fontSize, engine::Color background,
                            engine::Color textColor, std::function<void()> onTap);
// The small "广告" mark every ad carries.
engine::Node* AddAdBadge(engine::Node& parent, const std::string& name, const engine::Rect& r);
// Makes `node` a tap target (transparent when it has no graphic yet).
AdTap* MakeTappable(engine::Node& node, std::function<void()> onTap);
// Removes every child of `node` now.
void ClearChildren(engine::Node& node);

// A sprite of the network's art, null when missing.
engine::SpritePtr AdSprite(const std::string& path);
// Pictograms drawn as SVG in one colour: a speaker (struck through when muted), a tick.
engine::SpritePtr SpeakerSprite(bool muted, engine::Color color);
engine::SpritePtr TickSprite(engine::Color color);
// A round button showing `sprite` (its image node is "Icon").
engine::Node* AddRoundIconButton(engine::Node& parent, const std::string& name, const engine::Rect& r,
                                 engine::Color background, engine::SpritePtr sprite,
                                 std::function<void()> onTap);
// The largest font size (down to `minSize`) at which `text` fits `box` when wrapped, a few steps
// smaller where that keeps one or two ideographs from standing alone on the last line.
// Answers are kept (at most kFitsKept), so asking again for the same text and box costs no
// measuring; they are forgotten when the text engine's measurements change (its generation).
int FitFontSize(const std::string& text, int fontSize, int minSize, engine::Vec2 box, bool bold = false);
constexpr size_t kFitsKept = 1024;
// What FitFontSize did so far, for tests: answers found kept, answers measured, answers kept now.
struct FitCacheCounts {
  size_t hits = 0;
  size_t misses = 0;
  size_t kept = 0;
};
FitCacheCounts FitFontSizeCounts();

}  // namespace sdk::ads
