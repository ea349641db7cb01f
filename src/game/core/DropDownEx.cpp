/*
 * Opens the list through the base class, then moves its scroll bar to bring the selected option
 * into view.
 */
#include "game/core/DropDownEx.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace game {

float DropDownEx::ScrollValueFor(int selected, int count, bool topToBottom) {
  // Needs a count of at least 2, which Show checks: index 3 of 5 gives 0.75, or 0.25 from the
  // bottom.
  float p = float(selected) / float(count - 1);
  return std::max(0.001f, topToBottom ? p : 1 - p);
}

void DropDownEx::Show() {
  Dropdown::Show();
  if (!IsActive() || !IsInteractable()) return;
  engine::ScrollRect* area = listScrollRect();
  engine::Scrollbar* bar = area ? area->verticalScrollbar() : nullptr;
  int count = int(options().size());
  if (count < 2 || !bar) return;
  bar->SetValue(ScrollValueFor(value(), count, bar->direction == engine::Scrollbar::Direction::TopToBottom));
}

}  // namespace game
