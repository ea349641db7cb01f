/*
 * Shows a long list with only as many item nodes as the visible lines need, reusing them as the
 * list scrolls. Drags, the wheel, inertia and the position setters all go through SetScrollOffset,
 * which hands the new offset_ to Layout. Layout clamps it, finds the visible index range, recycles
 * the slots that left it, places the nodes and calls fillItem where content is needed. The content
 * node stays still; items are placed relative to the offset. All of this needs the item size, so
 * EnsureItemSize may make the first item early.
 */
#include "engine/ui/ScrollList.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiFields.h"

namespace engine {

// Adds only what is missing, so a mask or graphic already on the node is kept.
void ScrollList::Awake() {
  if (!node()->GetComponent<RectMask>()) node()->AddComponent<RectMask>();
  // Drags that start between items still need something to hit.
  if (!node()->GetComponent<Graphic>()) node()->AddComponent<Image>()->color = Color::Clear();
  content();
}

Node* ScrollList::content() {
  if (!node()) return nullptr;
  // PartReachable is checked first, before content_ is dereferenced. If the node is gone or was
  // moved, a new one is made and the slots are dropped, since their items belonged to the old one.
  if (content_ && PartReachable(node(), content_) && content_->parent() == node()) return content_;
  content_ = nullptr;
  slots_.clear();
  Node* c = node()->AddChild("Content");
  c->rect().Stretch();
  content_ = c;
  return c;
}

float ScrollList::viewLength() {
  Vec2 v = node() ? node()->Size() : Vec2{};
  return vertical() ? v.y : v.x;
}

// Distance from the start of one line to the start of the next along the scroll direction.
float ScrollList::stride() const { return (vertical() ? itemSize.y + spacing.y : itemSize.x + spacing.x); }

bool ScrollList::EnsureItemSize() {
  if (itemSize.x > 0 && itemSize.y > 0) return true;
  if (!slots_.empty()) {
    itemSize = slots_[0].node->rect().sizeDelta;
  } else if (itemFactory && !factoryFailed_ && content()) {
    // The first item made tells the size; it stays in the pool for reuse.
    std::unique_ptr<Node> n;
    GuardedCall("scroll list item factory", [&] { n = itemFactory(); });
    if (!n) {
      // Remembers the failure, so later layouts neither call the factory nor log again until
      // SetItemPrefab clears the flag.
      factoryFailed_ = true;
      Log::Warning("scroll list \"" + node()->name() + "\": the item factory made no item");
      return false;
    }
    itemSize = n->rect().sizeDelta;
    Node* raw = content()->AddChild(std::move(n));
    raw->SetActive(false);
    slots_.push_back({raw, -1});
  }
  return itemSize.x > 0 && itemSize.y > 0;
}

float ScrollList::maxScrollOffset() {
  if (count_ <= 0 || !EnsureItemSize()) return 0;
  int per = std::max(1, lineCount);
  int lines = (count_ + per - 1) / per;
  float len = vertical() ? itemSize.y : itemSize.x;
  float gap = vertical() ? spacing.y : spacing.x;
  // Ten items at 3 per line make 4 lines; with length 50, gap 10 and no padding the total is 4 *
  // 50 + 3 * 10 = 230, so a view of 100 can scroll by 130.
  float total = paddingStart + lines * len + float(lines - 1) * gap + paddingEnd;
  return std::max(0.f, total - viewLength());
}

void ScrollList::SetItemPrefab(std::string path) {
  itemFactory = [path = std::move(path)] { return Prefab::Instantiate(path); };
  factoryFailed_ = false;
}

void ScrollList::SetCount(int n) {
  count_ = std::max(0, n);
  // The clamp in Layout may move the offset when the count shrinks; onValueChanged does not run
  // for that.
  Layout(true);
}

void ScrollList::RefreshCells() { Layout(true); }

Node* ScrollList::ItemAt(int index) const {
  // Free slots carry index -1, so without the index >= 0 test a request for -1 would return a
  // pooled item.
  for (auto& s : slots_)
    if (s.index == index && index >= 0) return s.node;
  return nullptr;
}

void ScrollList::DropLostSlots() {
  // Items destroyed by someone else are forgotten (found by address among our children).
  Node* c = content_;
  if (!c) {
    slots_.clear();
    return;
  }
  std::vector<Slot> kept;
  // Only addresses are compared here; s.node is not dereferenced, as it may point to a destroyed
  // node.
  for (auto& s : slots_) {
    bool found = false;
    for (auto& ch : c->children())
      if (ch.get() == s.node) {
        found = true;
        break;
      }
    if (found) kept.push_back(s);
  }
  slots_.swap(kept);
}

void ScrollList::Fill(Slot& s) {
  if (!fillItem) return;
  Node* n = s.node;
  int i = s.index;
  GuardedCall("scroll list fill", [&] { fillItem(i, n); });
}

// Brings the slots in line with offset_, count_ and the view size. With refillAll every visible
// item is filled again; without it, items that stay in view keep their content and are only moved.
void ScrollList::Layout(bool refillAll) {
  Node* c = content();
  if (!c) return;
  DropLostSlots();
  lastView_ = node()->Size();
  if (count_ <= 0 || !EnsureItemSize()) {
    for (auto& s : slots_) {
      s.index = -1;
      s.node->SetActive(false);
    }
    offset_ = 0;
    return;
  }
  float maxOff = maxScrollOffset();
  offset_ = std::clamp(offset_, 0.f, maxOff);
  int per = std::max(1, lineCount);
  int lines = (count_ + per - 1) / per;
  float st = stride();
  float len = vertical() ? itemSize.y : itemSize.x;
  float view = viewLength();
  int firstLine = 0, lastLine = -1;
  // With a stride of zero or less the range stays empty (lastLine is -1, so lastIdx is -1) and
  // nothing is shown, which also avoids dividing by zero.
  if (st > 0) {
    firstLine = std::clamp(int(std::floor((offset_ - paddingStart) / st)), 0, lines - 1);
    // A line counts while any part of it is in view.
    lastLine = firstLine;
    while (lastLine + 1 < lines && paddingStart + float(lastLine + 1) * st < offset_ + view) ++lastLine;
    while (firstLine < lastLine && paddingStart + float(firstLine) * st + len <= offset_) ++firstLine;
  }
  int firstIdx = firstLine * per, lastIdx = std::min(count_ - 1, (lastLine + 1) * per - 1);

  std::vector<int> fresh;
  // Slots out of range are released before new indices are assigned, so scrolling reuses them
  // instead of making nodes.
  for (auto& s : slots_)
    if (s.index < firstIdx || s.index > lastIdx) s.index = -1;
  for (int i = firstIdx; i <= lastIdx; ++i) {
    if (ItemAt(i)) continue;
    Slot* free = nullptr;
    for (auto& s : slots_)
      if (s.index < 0) {
        free = &s;
        break;
      }
    if (!free) {
      // Without a working factory, the items beyond the pool are left out.
      if (!itemFactory || factoryFailed_) break;
      std::unique_ptr<Node> n;
      GuardedCall("scroll list item factory", [&] { n = itemFactory(); });
      if (!n) {
        factoryFailed_ = true;
        Log::Warning("scroll list \"" + node()->name() + "\": the item factory made no item");
        break;
      }
      Node* raw = c->AddChild(std::move(n));
      slots_.push_back({raw, -1});
      free = &slots_.back();
    }
    free->index = i;
    fresh.push_back(i);
  }
  for (auto& s : slots_) {
    if (s.index < 0) {
      if (s.node->activeSelf()) s.node->SetActive(false);
      continue;
    }
    int line = s.index / per, across = s.index % per;
    float along = paddingStart + float(line) * st - offset_;
    float cross = float(across) * (vertical() ? itemSize.x + spacing.x : itemSize.y + spacing.y);
    RectTransform& r = s.node->rect();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.sizeDelta = itemSize;
    r.anchoredPosition = vertical() ? Vec2{cross, along} : Vec2{along, cross};
    if (!s.node->activeSelf()) s.node->SetActive(true);
  }
  // Fill in index order: every visible item on a refill, otherwise only the newly shown.
  std::vector<Slot*> order;
  for (auto& s : slots_)
    if (s.index >= 0 && (refillAll || std::find(fresh.begin(), fresh.end(), s.index) != fresh.end()))
      order.push_back(&s);
  std::sort(order.begin(), order.end(), [](Slot* a, Slot* b) { return a->index < b->index; });
  // Filling runs over copies because fillItem is outside code: if it calls back into the list,
  // slots_ may be changed or reallocated, and pointers into it would no longer hold.
  std::vector<Slot> snapshot;
  for (Slot* s : order) snapshot.push_back(*s);
  for (auto& s : snapshot) Fill(s);
}

void ScrollList::SetScrollOffset(float units) {
  float before = offset_;
  offset_ = units;
  Layout(false);
  // Compares after Layout has clamped: at the maximum of 130, asking for 150 leaves 130 and raises
  // no event.
  if (offset_ != before) onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollList::normalizedPosition() {
  float m = maxScrollOffset();
  float t = m > 0 ? offset_ / m : 0;
  // Vertical positions count from the bottom, so the top is 1: offset 26 of 130 gives 0.8. A list
  // that fits its view reports 1, or 0 when horizontal.
  return vertical() ? Vec2{0, 1 - t} : Vec2{t, 0};
}

void ScrollList::SetNormalizedPosition(Vec2 p) {
  if (vertical())
    SetVerticalNormalizedPosition(p.y);
  else
    SetHorizontalNormalizedPosition(p.x);
}

void ScrollList::SetHorizontalNormalizedPosition(float v) {
  if (vertical() || std::isnan(v)) return;
  motion.Stop();
  SetScrollOffset(std::clamp(v, 0.f, 1.f) * maxScrollOffset());
}

void ScrollList::SetVerticalNormalizedPosition(float v) {
  if (!vertical() || std::isnan(v)) return;
  motion.Stop();
  SetScrollOffset((1 - std::clamp(v, 0.f, 1.f)) * maxScrollOffset());
}

void ScrollList::ScrollToIndex(int index) {
  if (!EnsureItemSize()) return;
  motion.Stop();
  int line = std::max(0, index) / std::max(1, lineCount);
  // Layout clamps the target, so an index near the end stops at the last full view and does not
  // reach the start edge.
  SetScrollOffset(paddingStart + float(line) * stride());
}

float ScrollList::UnitsPerPixel() {
  Vec2 s = node() ? node()->WorldMatrix().ScaleFactor() : Vec2{1, 1};
  float k = vertical() ? s.y : s.x;
  // Pointer movement is in screen pixels: at scale 2, a drag of 20 pixels moves the list by 10
  // units. A scale of zero falls back to 1.
  return k > 0 ? 1 / k : 1;
}

// The motion helper works on a Vec2; the list keeps its offset in x for both directions.
void ScrollList::OnBeginDrag(const PointerData&) { motion.BeginDrag({offset_, 0}); }

void ScrollList::OnDrag(const PointerData& d) {
  SetScrollOffset(offset_ - (vertical() ? d.delta.y : d.delta.x) * UnitsPerPixel());
}

void ScrollList::OnEndDrag(const PointerData&) { motion.EndDrag(); }

void ScrollList::OnScroll(const PointerData& d) {
  motion.Stop();
  float steps = vertical() ? d.wheel.y : (d.wheel.x != 0 ? d.wheel.x : d.wheel.y);
  SetScrollOffset(offset_ - steps * scrollSensitivity);
}

void ScrollList::Update() {
  Vec2 o = motion.Step({offset_, 0}, {maxScrollOffset(), 0}, Time::deltaTime());
  if (o.x != offset_)
    SetScrollOffset(o.x);
  else if (node()->Size() != lastView_)
    Layout(false);
}

void ScrollList::ReadFields(const nlohmann::json& j) {
  Component::ReadFields(j);
  int dir = int(direction);
  if (fields::ReadEnum(j, "direction", {"Vertical", "Horizontal"}, dir)) direction = Direction(dir);
  bool horizontal = false;
  // Read after "direction", so "horizontal" wins when both are present.
  if (fields::Read(j, "horizontal", horizontal)) direction = horizontal ? Direction::Horizontal : Direction::Vertical;
  fields::Read(j, "itemSize", itemSize);
  float gap = 0;
  // A single number sets both gaps: 8 becomes {8, 8}. Other forms are read as a Vec2.
  if (j.is_object() && j.contains("spacing") && j["spacing"].is_number()) {
    if (fields::Read(j, "spacing", gap)) spacing = {gap, gap};
  } else {
    fields::Read(j, "spacing", spacing);
  }
  std::string prefab;
  if (fields::Read(j, "itemPrefab", prefab)) SetItemPrefab(prefab);
  fields::Read(j, "paddingStart", paddingStart);
  fields::Read(j, "paddingEnd", paddingEnd);
  fields::Read(j, "lineCount", lineCount);
  fields::Read(j, "scrollSensitivity", scrollSensitivity);
  fields::Read(j, "inertia", motion.inertia);
  fields::Read(j, "decelerationRate", motion.decelerationRate);
}

}  // namespace engine
