#include "game/core/ButtonEx.h"

#include "engine/Log.h"
#include "game/core/Services.h"
#include "game/core/TimerManager.h"
#include "game/core/TimerNames.h"
#include "game/core/UiSounds.h"

namespace game {

void ButtonEx::Press() {
  TimerManager* timers = Service<TimerManager>();
  if (timers && timers->GetTimerLeft(TimerNames::OnClick) > 0) {
    engine::Log::Warning("点击的太快了");
    return;
  }
  if (timers) timers->AddTimer(TimerNames::OnClick, Delay, [] {});
  PlayUiEffect(kClickSound);
  // The click is heard on every tap the guard lets through; one on a button that cannot be pressed
  // now also gets its dull "no", so the player hears why nothing happens.
  if (IsActive() && !IsInteractable()) PlayFeelSound(FeelSound::Disabled);
  Button::Press();
}

}  // namespace game
