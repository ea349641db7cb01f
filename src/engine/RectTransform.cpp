/*
 * Turns anchors, pivot and offsets into a rectangle for a given parent size. Scale and rotation
 * play no part here.
 */
#include "engine/RectTransform.h"

namespace engine {

Vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }

// Reads the opposite corner first, since the writes below would move it. With pivot 0.5, position
// 0 and size 100, a new minimum of -30 gives size 80 and position 10; the maximum stays 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 max = offsetMax();
  sizeDelta = max - v;
  anchoredPosition = v + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 min = offsetMin();
  sizeDelta = v - min;
  anchoredPosition = min + sizeDelta * pivot;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

void RectTransform::Place(Vec2 anchor, Vec2 pivotAt, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = anchor;
  pivot = pivotAt;
  anchoredPosition = position;
  sizeDelta = size;
}

Rect RectTransform::LocalRectIn(Vec2 parentSize) const {
  Vec2 amin = anchorMin * parentSize;
  Vec2 amax = anchorMax * parentSize;
  // Anchors 0 to 1 in a parent of 200 with sizeDelta -20 give 180.
  Vec2 size = (amax - amin) + sizeDelta;
  Vec2 p = PivotPointIn(parentSize);
  Vec2 topLeft = p - size * pivot;
  return {topLeft.x, topLeft.y, size.x, size.y};
}

Vec2 RectTransform::PivotPointIn(Vec2 parentSize) const {
  Vec2 amin = anchorMin * parentSize;
  Vec2 amax = anchorMax * parentSize;
  return amin + (amax - amin) * pivot + anchoredPosition;
}

}  // namespace engine
