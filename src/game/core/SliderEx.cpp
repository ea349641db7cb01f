/*
 * Runs the base slider's drag handling first, then the matching callback if one is set.
 */
#include "game/core/SliderEx.h"

namespace game {

void SliderEx::OnBeginDrag(const engine::PointerData& d) {
  Slider::OnBeginDrag(d);
  if (beiginDrag) beiginDrag();
}

void SliderEx::OnEndDrag(const engine::PointerData& d) {
  Slider::OnEndDrag(d);
  if (endDrag) endDrag();
}

}  // namespace game
