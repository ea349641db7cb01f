/*
 * Plays the click sound if the toggle is on after the base press.
 */
#include "game/core/ToggleEx.h"

#include "game/core/UiSounds.h"

namespace game {

void ToggleEx::Press() {
  Toggle::Press();
  if (isOn()) PlayUiEffect(kClickSound);
}

}  // namespace game
