#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Node;

// A value between min and max, set by pressing or dragging along the control. The fill node
// is stretched to the value (or, when it holds a Filled image, its fill amount follows) and
// the handle node is placed at it.
class Slider : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  UiEvent<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetRange(float min, float max);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }

  Node* fillRect() { return fill_.Get(this); }
  void SetFillRect(Node* n);
  Node* handleRect() { return handle_.Get(this); }
  void SetHandleRect(Node* n);
  bool isDragging() const { return dragging_; }

  // --- input; a derived slider overrides the drag hooks (calling these first)
  void OnPointerDown(const PointerData& d) override;
  void OnBeginDrag(const PointerData& d) override;
  void OnDrag(const PointerData& d) override;
  void OnEndDrag(const PointerData& d) override;

  void Start() override { UpdateVisuals(); }
  void ReadFields(const nlohmann::json& fields) override;
  void UpdateVisuals();

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void SetFromPointer(Vec2 screen);

  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  bool dragging_ = false;
  PartRef<Node> fill_, handle_;
};

}  // namespace engine
