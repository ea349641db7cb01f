#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Node;

// A bar whose handle shows and sets a position 0..1 along its direction. Value 0 is at
// the start of the direction: with BottomToTop, 1 is the top; with TopToBottom, 0 is.
// `size` is the handle's share of the bar (a scroll view sets it to the visible fraction).
class Scrollbar : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  UiEvent<float> onValueChanged;

  bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float s);
  // 0 or 1: continuous; otherwise the value snaps to that many steps.
  int numberOfSteps = 0;

  Node* handleRect() { return handle_.Get(this); }
  void SetHandleRect(Node* n);

  void OnPointerDown(const PointerData& d) override;
  void OnBeginDrag(const PointerData& d) override;
  void OnDrag(const PointerData& d) override;

  void Start() override { UpdateVisuals(); }
  void ReadFields(const nlohmann::json& fields) override;
  void UpdateVisuals();

 private:
  void Set(float v, bool notify);
  // Pointer position as a fraction along the direction, within the handle's area.
  bool FractionAt(Vec2 screen, float& f);

  float value_ = 0, size_ = 0.2f;
  float grab_ = 0;
  PartRef<Node> handle_;
};

}  // namespace engine
