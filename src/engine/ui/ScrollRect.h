#pragma once
#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollMotion.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiFields.h"

namespace engine {

class Node;
class Scrollbar;

// Scrolls a content node inside its parent (the viewport) by dragging and the wheel, with
// optional scroll bars. Normalized positions run from 0 to 1 with y up: horizontal 0 is the
// left end, vertical 1 is the top. A scroll bar's value maps through its direction, so a BottomToTop
// bar reads 1 at the top and a TopToBottom bar reads 0 there. A change made to a scroll bar
// moves the content at the next update.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
 public:
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 60;  // units per wheel step
  ScrollMotion motion;
  UiEvent<Vec2> onValueChanged;

  Node* content() { return content_.Get(this); }
  void SetContent(Node* n) { content_.Set(n); }
  Scrollbar* verticalScrollbar() { return vbar_.Get(this); }
  void SetVerticalScrollbar(Scrollbar* s);
  Scrollbar* horizontalScrollbar() { return hbar_.Get(this); }
  void SetHorizontalScrollbar(Scrollbar* s);

  Vec2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition();
  float verticalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  void StopMovement() { motion.Stop(); }

  // Distance scrolled from the top-left, in units, and its largest value.
  Vec2 offset();
  Vec2 maxOffset();

  void OnBeginDrag(const PointerData& d) override;
  void OnDrag(const PointerData& d) override;
  void OnEndDrag(const PointerData& d) override;
  void OnScroll(const PointerData& d) override;
  void Update() override;
  void ReadFields(const nlohmann::json& fields) override;

 private:
  void SetOffset(Vec2 o);
  void SyncBars();
  float UnitsPerPixel();

  PartRef<Node> content_;
  PartRef<Scrollbar> vbar_, hbar_;
  float vbarShown_ = -1, hbarShown_ = -1;  // what we last wrote to the bars
};

}  // namespace engine
