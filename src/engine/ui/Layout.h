#pragma once
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace engine {

// The matrix from a node's local units to its parent's, for a parent of `parentSize`, and the
// node's own size. Matches Node::LocalMatrix but takes the parent's size from the caller, so
// a traversal that walks down the tree computes every node's placement once.
inline Affine LocalMatrixIn(const RectTransform& rt, Vec2 parentSize, Vec2& size) {
  Vec2 amin = rt.anchorMin * parentSize;
  Vec2 amax = rt.anchorMax * parentSize;
  size = (amax - amin) + rt.sizeDelta;
  Vec2 pivotPt = amin + (amax - amin) * rt.pivot + rt.anchoredPosition;
  Vec2 local = size * rt.pivot;
  if (rt.localRotation == 0) {
    float sx = rt.localScale.x, sy = rt.localScale.y;
    return {sx, 0, 0, sy, pivotPt.x - sx * local.x, pivotPt.y - sy * local.y};
  }
  return Affine::Translate(pivotPt) * Affine::Rotate(rt.localRotation) * Affine::Scale(rt.localScale) *
         Affine::Translate(Vec2{0, 0} - local);
}

}  // namespace engine
