/*
 * Keeps a value within a range, shows it through the fill and handle anchors, and sets it from the
 * pointer. Pointer positions become a fraction, then a value, and pass through Set, which limits
 * the value, updates the visuals and then raises the event if the value changed.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

bool Horizontal(Slider::Direction d) { return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft; }
// Whether the value grows towards the start of our axes (right-to-left, or bottom-to-top
// with y pointing down).
bool Reversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::BottomToTop; }

}  // namespace

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  // Applies the new limits to the old value: 10 becomes 5 under 0..5, and listeners are told.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  if (std::isnan(v)) v = min_;
  // min may be greater than max, but clamp needs its bounds in order.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A descending one works: 2.5 in 10..0 gives -7.5 / -10 =
  // 0.75.
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  if (v == value_) {
    // Still needed when the value stays, since the range may have changed: 5 moves from 0.5 to
    // 0.25 when 0..10 becomes 0..20.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetFillRect(Node* n) {
  fill_.Set(n);
  UpdateVisuals();
}

void Slider::SetHandleRect(Node* n) {
  handle_.Set(n);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool h = Horizontal(direction);
  int axis = h ? 0 : 1;
  auto setAxis = [&](Vec2& v, float f) { (axis == 0 ? v.x : v.y) = f; };
  if (Node* fill = fillRect()) {
    RectTransform& r = fill->rect();
    Vec2 amin{0, 0}, amax{1, 1};
    auto* img = fill->GetComponent<Image>();
    if (img && img->type == Image::Type::Filled) {
      // The node keeps its full 0..1 anchors here, as the image itself cuts the fill.
      img->SetFillAmount(t);
    } else if (Reversed(direction)) {
      // At t = 0.25 the fill spans 0.75..1, growing from the far end.
      setAxis(amin, 1 - t);
    } else {
      setAxis(amax, t);
    }
    r.anchorMin = amin;
    r.anchorMax = amax;
  }
  if (Node* handle = handleRect()) {
    RectTransform& r = handle->rect();
    float at = Reversed(direction) ? 1 - t : t;
    Vec2 amin{0, 0}, amax{1, 1};
    // Equal anchors along the axis pin the handle to one point; across it, the handle's anchors
    // span the whole parent.
    setAxis(amin, at);
    setAxis(amax, at);
    r.anchorMin = amin;
    r.anchorMax = amax;
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  // The area the value spans: the handle's parent, else the fill's parent, else the control.
  Node* area = node();
  if (Node* h = handleRect(); h && h->parent()) area = h->parent();
  else if (Node* f = fillRect(); f && f->parent()) area = f->parent();
  if (!area) return;
  Vec2 local = area->WorldMatrix().Inverse().Apply(screen);
  Vec2 size = area->Size();
  float len = Horizontal(direction) ? size.x : size.y;
  if (len <= 0) return;
  float t = (Horizontal(direction) ? local.x : local.y) / len;
  // Clamped so that dragging past an end holds the limit. A point at 50 of 200 gives 0.25, or 0.75
  // when reversed, which is 7.5 in 0..10.
  t = std::clamp(t, 0.f, 1.f);
  if (Reversed(direction)) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerData& d) {
  Selectable::OnPointerDown(d);
  if (IsActive() && IsInteractable()) SetFromPointer(d.position);
}

// Only reported through isDragging; OnDrag does not depend on it.
void Slider::OnBeginDrag(const PointerData&) { dragging_ = true; }

void Slider::OnDrag(const PointerData& d) {
  if (IsActive() && IsInteractable()) SetFromPointer(d.position);
}

void Slider::OnEndDrag(const PointerData&) { dragging_ = false; }

void Slider::ReadFields(const nlohmann::json& j) {
  Selectable::ReadFields(j);
  int dir = int(direction);
  if (fields::ReadEnum(j, "direction", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}, dir))
    direction = Direction(dir);
  fields::Read(j, "minValue", min_);
  fields::Read(j, "maxValue", max_);
  fields::Read(j, "wholeNumbers", whole_);
  float v = value_;
  fields::Read(j, "value", v);
  // Must follow the range and whole-number fields: a value of 50 meant for 0..100 would be cut to
  // 1 by the default range.
  value_ = Clamp(v);
  std::string path;
  if (fields::Read(j, "fillRect", path)) fill_.SetPath(path);
  if (fields::Read(j, "handleRect", path)) handle_.SetPath(path);
}

}  // namespace engine
