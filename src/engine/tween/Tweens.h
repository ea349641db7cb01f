#pragma once
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Component;
class Graphic;
class Node;
class Text;

// The tweens the game uses. Each returns its tween for SetEase/SetDelay/OnComplete/Kill and
// belongs to its target (the graphic, group or text; for a node, a link component added to
// it), so destroying the target kills it. A null target gives a null tween.
namespace tween {

// Alpha of a graphic's colour (an Image or Text), 0..1, from its alpha when the tween starts.
TweenPtr Fade(Graphic* target, float toAlpha, float duration);
// Alpha of a canvas group, 0..1.
TweenPtr Fade(CanvasGroup* target, float toAlpha, float duration);
// A node's local scale, or only its x scale.
TweenPtr Scale(Node* target, Vec2 to, float duration);
TweenPtr ScaleX(Node* target, float to, float duration);
// A number from `from` to `to`, handed to `onStep` on every step; owned by `owner`
// (may be null: then only Kill stops it).
TweenPtr Value(Component* owner, float from, float to, float duration, std::function<void(float)> onStep);
// Types `text` into `target` over `duration`, character by character; with `richText` the
// tags stay whole and open tags are closed at every step.
TweenPtr Typewriter(Text* target, std::string text, float duration, bool richText = true);

// Kills the tweens of a component, or of a node's link.
void KillTweensOf(const Component* owner);
void KillTweensOf(Node* node);

}  // namespace tween
}  // namespace engine
