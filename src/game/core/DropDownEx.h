#pragma once
#include "engine/ui/Image.h"  // Dropdown.h needs these first
#include "engine/ui/Text.h"
#include "engine/ui/Dropdown.h"

namespace game {

// A drop-down list that scrolls its opened list to the selected option.
class DropDownEx : public engine::Dropdown {
 public:
  void Show() override;
  // The scroll bar value that brings option `selected` of `count` into view; a top-to-bottom
  // bar counts from the top, any other direction from the bottom.
  static float ScrollValueFor(int selected, int count, bool topToBottom);
};

}  // namespace game
