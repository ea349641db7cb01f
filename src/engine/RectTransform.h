#pragma once
#include "engine/Math.h"

namespace engine {

class Node;

// Placement of a node inside its parent's rectangle, in canvas reference units.
// Anchors are fractions of the parent rectangle (0,0 = top left, 1,1 = bottom right);
// the pivot is a fraction of the node's own rectangle. With equal anchors the node has the
// size `sizeDelta`; with stretched anchors `sizeDelta` is added to the anchored span.
// `anchoredPosition` is the pivot's offset from the anchor reference point.
class RectTransform {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 localScale{1, 1};
  float localRotation = 0;  // degrees, clockwise on screen

  // Offsets of the rectangle's corners from the anchor rectangle's: min for the top-left
  // corner, max for the bottom-right one.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // Fills the parent: anchors 0..1, no offsets.
  void Stretch();
  // Fixed size at an anchor point: anchors both `anchor`, pivot `pivotAt`.
  void Place(Vec2 anchor, Vec2 pivotAt, Vec2 position, Vec2 size);

  // The node's rectangle in its parent's local space, for a parent rectangle of `parentSize`
  // whose own local origin is its top-left corner.
  Rect LocalRectIn(Vec2 parentSize) const;
  // The pivot point in the parent's local space.
  Vec2 PivotPointIn(Vec2 parentSize) const;
};

}  // namespace engine
