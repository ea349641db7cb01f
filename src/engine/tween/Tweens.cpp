/*
 * Builds the ready-made tweens from TweenManager::Create and a pair of callbacks. For fades and
 * scales the start callback stores the current value and the step callback interpolates from it,
 * so a delayed tween begins from the value found after the delay. The callbacks hold raw pointers
 * to their target and rely on the owner's destruction killing the tween before they could run
 * again.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/tween/RichTextReveal.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/InputField.h"

namespace engine {

// Owns the tweens of a node, so they die with it.
class TweenLink : public Component {};

namespace tween {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
uint8_t Alpha8(float a) { return uint8_t(std::clamp(a, 0.f, 1.f) * 255.f + 0.5f); }

// Reuses an existing link, so the node's scale tweens share one owner that KillTweensOf can look
// up.
TweenLink* LinkOf(Node* n) {
  if (auto* l = n->GetComponent<TweenLink>()) return l;
  return n->AddComponent<TweenLink>();
}

bool Gone(const Component* c) { return !c || c->destroyed(); }

}  // namespace

TweenPtr Fade(Graphic* g, float toAlpha, float duration) {
  if (Gone(g)) return nullptr;
  // Shared by two separate closures: the first writes it at the start, the second reads it on each
  // step.
  auto from = std::make_shared<float>(0);
  return TweenManager::Create(
      g, duration, [g, from] { *from = g->color.a / 255.f; },
      [g, from, toAlpha](float t) { g->color.a = Alpha8(Lerp(*from, toAlpha, t)); });
}

TweenPtr Fade(CanvasGroup* cg, float toAlpha, float duration) {
  if (Gone(cg)) return nullptr;
  auto from = std::make_shared<float>(0);
  return TweenManager::Create(
      cg, duration, [cg, from] { *from = cg->alpha; },
      [cg, from, toAlpha](float t) { cg->alpha = std::clamp(Lerp(*from, toAlpha, t), 0.f, 1.f); });
}

TweenPtr Scale(Node* n, Vec2 to, float duration) {
  if (!n || n->destroyed()) return nullptr;
  auto from = std::make_shared<Vec2>();
  return TweenManager::Create(
      LinkOf(n), duration, [n, from] { *from = n->rect().localScale; },
      [n, from, to](float t) { n->rect().localScale = {Lerp(from->x, to.x, t), Lerp(from->y, to.y, t)}; });
}

TweenPtr ScaleX(Node* n, float to, float duration) {
  if (!n || n->destroyed()) return nullptr;
  auto from = std::make_shared<float>(0);
  return TweenManager::Create(
      LinkOf(n), duration, [n, from] { *from = n->rect().localScale.x; },
      [n, from, to](float t) { n->rect().localScale.x = Lerp(*from, to, t); });
}

TweenPtr Value(Component* owner, float from, float to, float duration, std::function<void(float)> onStep) {
  if (owner && owner->destroyed()) return nullptr;
  // The value is not clamped, so a back ease can hand `onStep` numbers outside `from`..`to`.
  return TweenManager::Create(owner, duration, nullptr, [from, to, onStep = std::move(onStep)](float t) {
    if (onStep) onStep(Lerp(from, to, t));
  });
}

TweenPtr Typewriter(Text* target, std::string text, float duration, bool richText) {
  if (Gone(target)) return nullptr;
  // Counted before `text` is moved into the callback, and by the same rule the step cuts by.
  size_t total = richText ? VisibleCharCount(text) : Utf8Length(text);
  return TweenManager::Create(target, duration, nullptr, [target, text = std::move(text), total, richText](float t) {
    // The small addition keeps a product such as 2.99999 from being cut to 2. The clamp and min
    // hold n within 0..total when the ease overshoots.
    size_t n = std::min(total, size_t(float(total) * std::clamp(t, 0.f, 1.f) + 1e-4f));
    target->text = richText ? RevealRichText(text, n) : text.substr(0, Utf8Offset(text, n));
  });
}

void KillTweensOf(const Component* owner) { TweenManager::KillOwner(owner); }

void KillTweensOf(Node* node) {
  if (!node) return;
  // Reaches only tweens owned by the link; fades belong to their graphic or group and go on.
  if (auto* l = node->GetComponent<TweenLink>()) TweenManager::KillOwner(l);
}

}  // namespace tween
}  // namespace engine
