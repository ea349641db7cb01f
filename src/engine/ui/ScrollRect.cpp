/*
 * Scrolls a content node by changing its anchored position, which is the only place the scroll
 * position is kept: offset() reads it back from the node's rectangle. Drags, the wheel, coasting,
 * the normalized setters and moved bars all end in SetOffset, which clamps and raises the event.
 * SyncBars then matches the bars to the content. Update runs both each frame, after the motion has
 * measured the drag or coasted.
 */
#include "engine/ui/ScrollRect.h"

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/ui/Scrollbar.h"

namespace engine {
namespace {
// Bars running left-to-right or bottom-to-top read the normalized position as it is.
bool Inverted(const Scrollbar& b) {
  // On these bars value 0 lies at the right or the top, so 1 - value converts both ways.
  return b.direction == Scrollbar::Direction::RightToLeft || b.direction == Scrollbar::Direction::TopToBottom;
}
}  // namespace

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
  vbar_.Set(s);
  // Bar values lie in 0..1, so -1 means nothing written yet: the first sync takes the content's
  // position and ignores the bar's own value.
  vbarShown_ = -1;
  SyncBars();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
  hbar_.Set(s);
  hbarShown_ = -1;
  SyncBars();
}

Vec2 ScrollRect::offset() {
  Node* c = content();
  if (!c || !c->parent()) return {};
  Rect r = c->LocalRect();
  return {-r.x, -r.y};
}

Vec2 ScrollRect::maxOffset() {
  Node* c = content();
  if (!c || !c->parent()) return {};
  Vec2 view = c->parent()->Size(), size = c->Size();
  return {std::max(0.f, size.x - view.x), std::max(0.f, size.y - view.y)};
}

// A locked axis keeps its present offset but is still clamped to the range.
void ScrollRect::SetOffset(Vec2 o) {
  Node* c = content();
  if (!c) return;
  Vec2 max = maxOffset();
  if (!horizontal) o.x = offset().x;
  if (!vertical) o.y = offset().y;
  o = {std::clamp(o.x, 0.f, max.x), std::clamp(o.y, 0.f, max.y)};
  Vec2 now = offset();
  // Update comes here every frame, so this return keeps the event to real moves.
  if (o == now) return;
  // Shifts by the difference, so the content's anchors need not be known: going from 100 to 130
  // moves it by -30.
  c->rect().anchoredPosition = c->rect().anchoredPosition - (o - now);
  onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::horizontalNormalizedPosition() {
  Vec2 m = maxOffset();
  return m.x > 0 ? offset().x / m.x : 0;
}

// Content that fits its view counts as being at the top (1). With a range of 900, an offset of 225
// gives 0.75.
float ScrollRect::verticalNormalizedPosition() {
  Vec2 m = maxOffset();
  return m.y > 0 ? 1 - offset().y / m.y : 1;
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  Vec2 o = offset();
  o.x = std::clamp(v, 0.f, 1.f) * maxOffset().x;
  // SetOffset would put a locked axis back, so the axis is unlocked for this one call.
  bool was = horizontal;
  horizontal = true;
  SetOffset(o);
  horizontal = was;
  SyncBars();
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  Vec2 o = offset();
  o.y = (1 - std::clamp(v, 0.f, 1.f)) * maxOffset().y;
  bool was = vertical;
  vertical = true;
  SetOffset(o);
  vertical = was;
  SyncBars();
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetHorizontalNormalizedPosition(p.x);
  SetVerticalNormalizedPosition(p.y);
}

// Each bar is read before it is written; the other order would overwrite the player's move.
void ScrollRect::SyncBars() {
  Node* c = content();
  if (!c || !c->parent()) return;
  Vec2 view = c->parent()->Size(), size = c->Size();
  // A bar moved by the player (or by code) since we last wrote it scrolls the content.
  if (Scrollbar* b = verticalScrollbar()) {
    if (vbarShown_ >= 0 && b->value() != vbarShown_) {
      // A TopToBottom bar at 0.25 gives 0.75, which is a quarter of the way down.
      float np = Inverted(*b) ? 1 - b->value() : b->value();
      Vec2 o = offset();
      o.y = (1 - np) * maxOffset().y;
      bool was = vertical;
      vertical = true;
      SetOffset(o);
      vertical = was;
    }
    float np = verticalNormalizedPosition();
    // Nothing to scroll: the bar keeps what it was given.
    if (maxOffset().y > 0 || vbarShown_ < 0) b->SetValueWithoutNotify(Inverted(*b) ? 1 - np : np);
    b->SetSize(size.y > 0 ? std::min(1.f, view.y / size.y) : 1);
    // Read back because the bar may snap: with 5 steps, 0.3 becomes 0.25, and remembering 0.3
    // would look like a move by the player at the next sync.
    vbarShown_ = b->value();
  }
  if (Scrollbar* b = horizontalScrollbar()) {
    if (hbarShown_ >= 0 && b->value() != hbarShown_) {
      float np = Inverted(*b) ? 1 - b->value() : b->value();
      Vec2 o = offset();
      o.x = np * maxOffset().x;
      bool was = horizontal;
      horizontal = true;
      SetOffset(o);
      horizontal = was;
    }
    float np = horizontalNormalizedPosition();
    if (maxOffset().x > 0 || hbarShown_ < 0) b->SetValueWithoutNotify(Inverted(*b) ? 1 - np : np);
    b->SetSize(size.x > 0 ? std::min(1.f, view.x / size.x) : 1);
    hbarShown_ = b->value();
  }
}

float ScrollRect::UnitsPerPixel() {
  Node* c = content();
  Node* view = c ? c->parent() : node();
  float s = view ? view->WorldMatrix().ScaleFactor().y : 1;
  // At a world scale of 2, one pixel is half a unit; a zero scale falls back to 1.
  return s > 0 ? 1 / s : 1;
}

void ScrollRect::OnBeginDrag(const PointerData&) { motion.BeginDrag(offset()); }

void ScrollRect::OnDrag(const PointerData& d) {
  // Subtracted so that the content follows the pointer. The speed for coasting is measured later,
  // by Step in Update.
  SetOffset(offset() - d.delta * UnitsPerPixel());
  SyncBars();
}

void ScrollRect::OnEndDrag(const PointerData&) { motion.EndDrag(); }

void ScrollRect::OnScroll(const PointerData& d) {
  // Without this, earlier coasting would carry on after the wheel step.
  motion.Stop();
  Vec2 step = d.wheel;
  if (!vertical && horizontal && step.x == 0) step.x = step.y;  // a plain wheel scrolls a row sideways
  SetOffset(offset() - Vec2{step.x, step.y} * scrollSensitivity);
  SyncBars();
}

void ScrollRect::Update() {
  Vec2 o = motion.Step(offset(), maxOffset(), Time::deltaTime());
  SetOffset(o);
  SyncBars();
}

void ScrollRect::ReadFields(const nlohmann::json& j) {
  Component::ReadFields(j);
  fields::Read(j, "horizontal", horizontal);
  fields::Read(j, "vertical", vertical);
  fields::Read(j, "inertia", motion.inertia);
  fields::Read(j, "decelerationRate", motion.decelerationRate);
  fields::Read(j, "scrollSensitivity", scrollSensitivity);
  std::string path;
  if (fields::Read(j, "content", path)) content_.SetPath(path);
  if (fields::Read(j, "verticalScrollbar", path)) vbar_.SetPath(path);
  if (fields::Read(j, "horizontalScrollbar", path)) hbar_.SetPath(path);
}

}  // namespace engine
