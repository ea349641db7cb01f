/*
 * Builds the pieces of the platform's windows as nodes and components in the engine's overlay.
 * Modal makes the full-screen root, and the other builders add children below it and return the
 * node or component for the caller to fill in or connect. Shapes are SVG text composed here and
 * requested under a key that spells out their inputs. Windows are known by node name: Modal,
 * IsShown and CloseShown look them up in the overlay by it, so two windows that should be open
 * together need different names.
 */
#include "sdk/publisher/WindowKit.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"

namespace sdk::publisher::windowkit {
namespace {

std::string Hex(engine::Color c) { return engine::uikit::SvgColour(c); }
// SVG takes opacity as a fraction, apart from the colour: alpha 140 gives "0.549" and 255 gives
// "1.000".
std::string Opacity(engine::Color c) { return fmt::format("{:.3f}", c.a / 255.0); }

engine::SpritePtr Cached(const std::string& key, const std::string& svg) { return engine::uikit::SvgSprite(key, svg); }

engine::Node* Child(engine::Node& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pivot,
                    engine::Vec2 pos, engine::Vec2 size) {
  return engine::uikit::AddChildAt(parent, name, anchor, pivot, pos, size);
}

// Entry N - 1 is the colour of "avatar/N", so reordering the list changes how existing addresses
// look.
const engine::Color kAvatarColours[kAvatarCount] = {
    {0x00, 0xC8, 0xB5, 255}, {0xFF, 0x8A, 0x3D, 255}, {0x5B, 0x8C, 0xFF, 255},
    {0xE8, 0x5D, 0x9A, 255}, {0x8E, 0x6B, 0xE8, 255}, {0x3D, 0xB8, 0x5C, 255},
};

}  // namespace

engine::SpritePtr RoundRect(int w, int h, int radius, engine::Color fill, engine::Color stroke, int strokeWidth) {
  // The key holds each input that changes the drawing. A new parameter must be added to it too, or
  // two different shapes would ask for the same key.
  std::string key = fmt::format("publisher/rr_{}x{}_r{}_{}{}_{}{}_{}", w, h, radius, Hex(fill), Opacity(fill),
                                Hex(stroke), Opacity(stroke), strokeWidth);
  // SVG centres a stroke on the outline, so the rectangle is moved in by half the stroke to keep
  // its outer edge inside the sprite. With w = 200 and a stroke of 3, x is 1.5 and the width 197,
  // and the stroke reaches exactly from 0 to 200.
  float inset = strokeWidth / 2.f;
  std::string svg = fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)"
      R"(<rect x="{2}" y="{2}" width="{3}" height="{4}" rx="{5}" fill="{6}" fill-opacity="{7}")",
      w, h, inset, w - 2 * inset, h - 2 * inset, radius, Hex(fill), Opacity(fill));
  if (strokeWidth > 0)
    svg += fmt::format(R"( stroke="{}" stroke-opacity="{}" stroke-width="{}")", Hex(stroke), Opacity(stroke), strokeWidth);
  svg += "/></svg>";
  return Cached(key, svg);
}

engine::SpritePtr Circle(int d, engine::Color fill, engine::Color ring, int ringWidth) {
  std::string key = fmt::format("publisher/circle_{}_{}{}_{}{}_{}", d, Hex(fill), Opacity(fill), Hex(ring), Opacity(ring),
                                ringWidth);
  // The ring is also centred on its outline: d = 88 with a ring of 4 draws radius 42, so the ring
  // covers 40 to 44.
  float r = d / 2.f;
  std::string svg = fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" viewBox="0 0 {0} {0}">)"
      R"(<circle cx="{1}" cy="{1}" r="{2}" fill="{3}" fill-opacity="{4}")",
      d, r, r - ringWidth / 2.f, Hex(fill), Opacity(fill));
  if (ringWidth > 0)
    svg += fmt::format(R"( stroke="{}" stroke-opacity="{}" stroke-width="{}")", Hex(ring), Opacity(ring), ringWidth);
  svg += "/></svg>";
  return Cached(key, svg);
}

// Takes the margin off both the top and the bottom: on a canvas 1080 high, a wanted 1200 with
// margin 80 becomes 920, while 600 stays 600. Without a running engine the wanted height comes
// back unchanged.
float FitHeight(float want, float margin) {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return want;
  return std::min(want, e->canvasSize().y - 2 * margin);
}

void Place(engine::Node& node, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size) {
  node.rect().Place(anchor, pivot, pos, size);
}

// Returns null when no engine is running, so callers must check before adding children.
engine::Node* Modal(const std::string& name, uint8_t dimAlpha) {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return nullptr;
  // The old window goes first, so opening the same window twice replaces it instead of stacking a
  // second dim layer on top.
  if (engine::Node* old = e->overlay().Find(name)) old->Destroy();
  engine::Node* n = e->overlay().AddChild(name);
  n->rect().Stretch();
  n->rect().sizeDelta = {0, 0};
  auto* dim = n->AddComponent<engine::Image>();
  dim->color = engine::Color{0, 0, 0, dimAlpha};
  return n;
}

bool IsShown(const engine::Node* node, const std::string& name) {
  engine::Engine* e = engine::Engine::Current();
  // The pointer is compared and not dereferenced, so a caller may ask about a node that has since
  // been destroyed.
  return node && e && e->overlay().Find(name) == node;
}

void CloseShown(const std::string& name) {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return;
  if (engine::Node* n = e->overlay().Find(name)) n->Destroy();
}

engine::Node* Card(engine::Node& parent, const std::string& name, engine::Vec2 size, engine::Vec2 offset, int radius,
                   engine::Color fill) {
  engine::Node* card = Child(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size);
  auto* img = card->AddComponent<engine::Image>();
  // The sprite is drawn in whole units while the node keeps its float size, so a fractional size
  // is cut off here.
  img->SetSprite(RoundRect(int(size.x), int(size.y), radius, fill));
  return card;
}

engine::Text* Label(engine::Node& parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Color color, engine::TextAlign align, engine::Vec2 anchor, engine::Vec2 pivot,
                    engine::Vec2 pos, engine::Vec2 size, bool bold) {
  return engine::uikit::AddPlainText(*Child(parent, name, anchor, pivot, pos, size), text, fontSize, color, align, bold);
}

engine::Button* AddButton(engine::Node& parent, const std::string& name, const std::string& label, ButtonLook look,
                          engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size, int fontSize) {
  engine::Node* n = Child(parent, name, anchor, pivot, pos, size);
  auto* img = n->AddComponent<engine::Image>();
  // Half the height as radius gives fully round ends: a button 96 high gets radius 48.
  int radius = int(size.y / 2);
  engine::Color text = engine::Color::White();
  switch (look) {
    case ButtonLook::Primary:
      img->SetSprite(RoundRect(int(size.x), int(size.y), radius, kAccent));
      break;
    case ButtonLook::Secondary:
      img->SetSprite(RoundRect(int(size.x), int(size.y), radius, kPaper, kLine, 3));
      text = kInk;
      break;
    // Plain has no shape of its own; the image stays on the node in the clear colour and the label
    // carries the look.
    case ButtonLook::Plain:
      img->color = engine::Color::Clear();
      text = kAccentDark;
      break;
  }
  auto* b = n->AddComponent<engine::Button>();
  Label(*n, "Label", label, fontSize, text, engine::TextAlign::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size,
        look != ButtonLook::Plain);
  return b;
}

engine::Button* AddCloseButton(engine::Node& parent, const std::string& name, engine::Vec2 pos) {
  // Anchor and pivot are the same corner, so pos is the offset from that corner of the parent to
  // the same corner of the button.
  engine::Node* n = Child(parent, name, {1, 0}, {1, 0}, pos, {88, 88});
  n->AddComponent<engine::Image>()->SetSprite(Circle(88, kPaper));
  auto* b = n->AddComponent<engine::Button>();
  Label(*n, "Label", "✕", 44, kMuted, engine::TextAlign::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {88, 88});
  return b;
}

engine::InputField* AddInput(engine::Node& parent, const std::string& name, const std::string& placeholder,
                             engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size) {
  engine::Node* n = Child(parent, name, anchor, pivot, pos, size);
  n->AddComponent<engine::Image>()->SetSprite(RoundRect(int(size.x), int(size.y), 20, kPaper, kLine, 3));
  // The text box is 60 units narrower than the field and centred in it, which leaves 30 on each
  // side. The typed text and the placeholder share this box, so they start at the same place.
  engine::Vec2 inner{size.x - 60, size.y};
  auto* text = Label(*n, "Text", "", 44, kInk, engine::TextAlign::MiddleLeft, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, inner);
  text->wrap = false;
  auto* hint = Label(*n, "Placeholder", placeholder, 44, kMuted, engine::TextAlign::MiddleLeft, {0.5f, 0.5f},
                     {0.5f, 0.5f}, {0, 0}, inner);
  hint->wrap = false;
  auto* field = n->AddComponent<engine::InputField>();
  field->caretColor = kAccentDark;
  return field;
}

std::string AvatarAddress(int index) { return "avatar/" + std::to_string(index); }

// Compares against each address as AvatarAddress spells it, so "avatar/3" gives 3, while
// "avatar/03" and "avatar/7" give 0.
int AvatarIndex(const std::string& address) {
  for (int i = 1; i <= kAvatarCount; ++i)
    if (address == AvatarAddress(i)) return i;
  return 0;
}

engine::Node* AddAvatar(engine::Node& parent, const std::string& name, const std::string& address,
                        const std::string& nickname, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos, float size) {
  int i = AvatarIndex(address);
  // Indices start at 1 and the table at 0; an address that is not known gets the muted grey.
  engine::Color colour = i ? kAvatarColours[i - 1] : kMuted;
  engine::Node* n = Child(parent, name, anchor, pivot, pos, {size, size});
  auto* img = n->AddComponent<engine::Image>();
  img->SetSprite(Circle(int(size), colour));
  // The avatar is decoration, so it is left out of tap detection.
  img->raycastTarget = false;
  Label(*n, "Initial", FirstCharacter(nickname), int(size * 0.48f), engine::Color::White(), engine::TextAlign::MiddleCenter,
        {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size, size}, true);
  return n;
}

// The delay is read once here, so seconds must be set before Start runs; later changes have no
// effect.
void Lifetime::Start() {
  Invoke(seconds, [this] { node()->Destroy(); });
}

std::string FirstCharacter(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return "?";
  unsigned char c = static_cast<unsigned char>(text[start]);
  // The lead byte of a UTF-8 sequence tells its length: 0xE6, the first byte of "李", gives 3, so
  // the whole character is taken. Cutting after one byte would leave invalid text for the label.
  size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  std::string first = text.substr(start, len);
  // Single-byte letters are raised to capitals, so "alice" shows "A"; longer characters stay as
  // they are.
  if (len == 1 && first[0] >= 'a' && first[0] <= 'z') first[0] = char(first[0] - 'a' + 'A');
  return first;
}

std::string FormatTime(int64_t unixSeconds) {
  std::time_t t = std::time_t(unixSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
  return buf;
}

}  // namespace sdk::publisher::windowkit
