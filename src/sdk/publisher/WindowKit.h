#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextStyle.h"

namespace engine {
class Node;
class Text;
class Image;
class Button;
class InputField;
}  // namespace engine

// The platform's own look for its windows on the overlay: white rounded cards over a dimmed
// screen, its teal accent, round avatars. The sprites are drawn from SVG made here, so the
// platform needs no art of the game's.
namespace sdk::publisher::windowkit {

inline constexpr engine::Color kAccent{0x00, 0xC8, 0xB5, 255};
inline constexpr engine::Color kAccentDark{0x00, 0xA3, 0x94, 255};
inline constexpr engine::Color kInk{0x1F, 0x23, 0x29, 255};
inline constexpr engine::Color kMuted{0x86, 0x8C, 0x96, 255};
inline constexpr engine::Color kLine{0xE6, 0xE8, 0xEB, 255};
inline constexpr engine::Color kPaper{0xF5, 0xF6, 0xF7, 255};
inline constexpr engine::Color kRed{0xF5, 0x3F, 0x3F, 255};

// A rounded rectangle sprite of exactly w x h units (so corners keep their radius).
engine::SpritePtr RoundRect(int w, int h, int radius, engine::Color fill, engine::Color stroke = engine::Color::Clear(),
                            int strokeWidth = 0);
engine::SpritePtr Circle(int diameter, engine::Color fill, engine::Color ring = engine::Color::Clear(), int ringWidth = 0);

// A full-screen node on the overlay, above everything, that dims the screen and takes every
// tap meant for what lies beneath. Replaces an earlier node of the same name.
engine::Node* Modal(const std::string& name, uint8_t dimAlpha = 140);
// Whether `node` is still the overlay's live child called `name` (a window of an earlier run
// or one already closed is not).
bool IsShown(const engine::Node* node, const std::string& name);
// Destroys the overlay's child called `name`, if any.
void CloseShown(const std::string& name);
// A white card of `size` centred at `offset` from the parent's centre.
engine::Node* Card(engine::Node& parent, const std::string& name, engine::Vec2 size, engine::Vec2 offset = {0, 0},
                   int radius = 36, engine::Color fill = engine::Color::White());

// `want` units of height, or less on a short screen so the window keeps a margin.
float FitHeight(float want, float margin = 80);

// Places `node` at `anchor` of its parent with `pivot`, `pos` (y down) and `size`.
void Place(engine::Node& node, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size);

engine::Text* Label(engine::Node& parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Color color, engine::TextAlign align, engine::Vec2 anchor, engine::Vec2 pivot,
                    engine::Vec2 pos, engine::Vec2 size, bool bold = false);

enum class ButtonLook { Primary, Secondary, Plain };
engine::Button* AddButton(engine::Node& parent, const std::string& name, const std::string& label, ButtonLook look,
                          engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size, int fontSize = 44);
// A round close button with a cross.
engine::Button* AddCloseButton(engine::Node& parent, const std::string& name, engine::Vec2 pos);

engine::InputField* AddInput(engine::Node& parent, const std::string& name, const std::string& placeholder,
                             engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size);

// A round avatar for an address "avatar/N" (N from 1 to kAvatarCount), with the first letter
// of `name` on it.
inline constexpr int kAvatarCount = 6;
std::string AvatarAddress(int index);
int AvatarIndex(const std::string& address);  // 0 when the address is not one of ours
engine::Node* AddAvatar(engine::Node& parent, const std::string& name, const std::string& address,
                        const std::string& nickname, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos, float size);

// Destroys its node after `seconds` of game time (the platform's toasts).
class Lifetime : public engine::Behaviour {
 public:
  float seconds = 2.5f;
  void Start() override;
};

// The first character of a UTF-8 text (a whole code point), or "?".
std::string FirstCharacter(const std::string& text);
// "2026-05-01 20:15" in local time.
std::string FormatTime(int64_t unixSeconds);

}  // namespace sdk::publisher::windowkit
