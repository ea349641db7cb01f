#pragma once
#include <functional>

#include "engine/ui/Slider.h"

namespace game {

// A slider that tells when a drag on it begins and ends.
class SliderEx : public engine::Slider {
 public:
  std::function<void()> beiginDrag;  // may be empty
  std::function<void()> endDrag;     // may be empty

  void OnBeginDrag(const engine::PointerData& d) override;
  void OnEndDrag(const engine::PointerData& d) override;
};

}  // namespace game
