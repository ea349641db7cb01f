/*
 * Maps a 0..1 value to the handle's anchors and pointer positions back to a value. Both ways use
 * the same layout: the handle starts at value * (1 - size), so it touches the far end at value 1.
 * Set clamps, snaps and shows each value before raising the event; a press records where the
 * handle was grabbed for the drags that follow.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Node.h"

namespace engine {
namespace {
// Directions that run against our axes (x right, y down).
bool Reversed(Scrollbar::Direction d) { return d == Scrollbar::Direction::RightToLeft || d == Scrollbar::Direction::BottomToTop; }
}  // namespace

void Scrollbar::Set(float v, bool notify) {
  // clamp would let a NaN through.
  if (std::isnan(v)) v = 0;
  v = std::clamp(v, 0.f, 1.f);
  // With 5 steps, 0.3 becomes round(1.2) / 4 = 0.25. A single step would divide by zero.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
  size_ = std::isnan(s) ? 0 : std::clamp(s, 0.f, 1.f);
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(Node* n) {
  handle_.Set(n);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  Node* h = handleRect();
  if (!h) return;
  float start = value_ * (1 - size_), end = start + size_;
  // Mirrors the span: value 0.25 with size 0.2 covers 0.2..0.4, which becomes 0.6..0.8.
  if (Reversed(direction)) {
    float s = 1 - end;
    end = 1 - start;
    start = s;
  }
  RectTransform& r = h->rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  if (vertical()) {
    r.anchorMin.y = start;
    r.anchorMax.y = end;
  } else {
    r.anchorMin.x = start;
    r.anchorMax.x = end;
  }
}

// The fraction is not clamped, as a drag may leave the bar; Set limits the resulting value. False
// means there is no length to measure along.
bool Scrollbar::FractionAt(Vec2 screen, float& f) {
  Node* area = node();
  if (Node* h = handleRect(); h && h->parent()) area = h->parent();
  if (!area) return false;
  Vec2 local = area->WorldMatrix().Inverse().Apply(screen);
  Vec2 s = area->Size();
  float len = vertical() ? s.y : s.x;
  if (len <= 0) return false;
  f = (vertical() ? local.y : local.x) / len;
  if (Reversed(direction)) f = 1 - f;
  return true;
}

void Scrollbar::OnPointerDown(const PointerData& d) {
  Selectable::OnPointerDown(d);
  if (!IsActive() || !IsInteractable()) return;
  float f;
  if (!FractionAt(d.position, f)) return;
  float start = value_ * (1 - size_), center = start + size_ / 2;
  if (f >= start && f <= start + size_) {
    grab_ = f - center;  // keep the point of the handle that was grabbed under the pointer
    return;
  }
  grab_ = 0;
  // Centres the handle on the press: 0.7 with size 0.2 gives 0.6 / 0.8 = 0.75. A full-size handle
  // has no travel to divide by.
  if (size_ < 1) SetValue((f - size_ / 2) / (1 - size_));
}

void Scrollbar::OnBeginDrag(const PointerData&) {}

void Scrollbar::OnDrag(const PointerData& d) {
  if (!IsActive() || !IsInteractable() || size_ >= 1) return;
  float f;
  if (FractionAt(d.position, f)) SetValue((f - grab_ - size_ / 2) / (1 - size_));
}

void Scrollbar::ReadFields(const nlohmann::json& j) {
  Selectable::ReadFields(j);
  int dir = int(direction);
  if (fields::ReadEnum(j, "direction", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}, dir))
    direction = Direction(dir);
  float v = value_;
  // Stored directly, so loading raises no event.
  if (fields::Read(j, "value", v)) value_ = std::clamp(v, 0.f, 1.f);
  if (fields::Read(j, "size", v)) size_ = std::clamp(v, 0.f, 1.f);
  fields::Read(j, "numberOfSteps", numberOfSteps);
  std::string path;
  if (fields::Read(j, "handleRect", path)) handle_.SetPath(path);
}

}  // namespace engine
