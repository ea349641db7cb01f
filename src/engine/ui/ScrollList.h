#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollMotion.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Node;

// A virtualised scrolling list: it holds only the items that are visible (plus one line) and
// reuses them as it scrolls, asking the owner to fill item i into a node whenever a node comes
// to show a new index. The owner gives an item factory (a new item node, e.g. a prefab
// instance) and the fill callback, then sets the item count. Items are laid out in lines of
// `lineCount` along the scroll axis. The node itself is the viewport and clips its items.
//
// Normalized positions run from 0 to 1 with y up: horizontal 0 shows the start (left),
// vertical 1 shows the start (top).
class ScrollList : public Component, public DragHandler, public ScrollHandler {
 public:
  enum class Direction { Vertical, Horizontal };

  Direction direction = Direction::Vertical;
  Vec2 itemSize{0, 0};  // zero: the size of the first item the factory makes
  Vec2 spacing{0, 0};
  float paddingStart = 0, paddingEnd = 0;  // before the first and after the last line
  int lineCount = 1;
  float scrollSensitivity = 60;  // units per wheel step
  ScrollMotion motion;

  std::function<std::unique_ptr<Node>()> itemFactory;
  // Makes each new item an instance of the prefab at `path` ("UiSample/RankItem"), as the
  // field "itemPrefab" of a prefab's ScrollList does.
  void SetItemPrefab(std::string path);
  std::function<void(int index, Node* item)> fillItem;
  UiEvent<Vec2> onValueChanged;

  // --- items
  int count() const { return count_; }
  // Sets the number of items and fills every visible item again.
  void SetCount(int n);
  void RefreshCells();
  // The node showing item `index`, null when it is not visible.
  Node* ItemAt(int index) const;
  // Item nodes made so far (visible or kept for reuse).
  size_t createdItems() const { return slots_.size(); }
  Node* content();

  // --- position
  float scrollOffset() const { return offset_; }
  void SetScrollOffset(float units);
  float maxScrollOffset();
  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  // Scrolls so that the line holding item `index` starts the view.
  void ScrollToIndex(int index);
  void StopMovement() { motion.Stop(); }

  // --- engine and input
  void Awake() override;
  void Update() override;
  void OnBeginDrag(const PointerData& d) override;
  void OnDrag(const PointerData& d) override;
  void OnEndDrag(const PointerData& d) override;
  void OnScroll(const PointerData& d) override;
  void ReadFields(const nlohmann::json& fields) override;

 private:
  struct Slot {
    Node* node;
    int index;  // -1 while unused
  };
  bool vertical() const { return direction == Direction::Vertical; }
  float viewLength();
  float stride() const;
  bool EnsureItemSize();
  void Layout(bool refillAll);
  void DropLostSlots();
  void Fill(Slot& s);
  float UnitsPerPixel();

  int count_ = 0;
  float offset_ = 0;
  Node* content_ = nullptr;
  std::vector<Slot> slots_;
  bool factoryFailed_ = false;
  Vec2 lastView_{-1, -1};
};

}  // namespace engine
