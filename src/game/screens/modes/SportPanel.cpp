/*
 * Runs a timed interlude driven by one named timer. Opening the panel starts the timer, each
 * Update reads it back to redraw the sign and the clock, and its expiry asks the UI manager to
 * close the panel.
 */
#include "game/screens/modes/SportPanel.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/Services.h"
#include "game/core/TimerManager.h"
#include "game/core/TimerNames.h"
#include "game/core/UIManager.h"
#include "game/screens/modes/ModesSupport.h"

namespace game {

std::vector<ControlRow> SportPanel::Controls() {
  return {
      Control("backButton", back_btn, Closes(EnumUIType::SportPanel)),
      Control("Title", title_txt),
      Control("Sign", sign_txt),
      Control("Time", time_txt),
  };
}

void SportPanel::OpenPanel() {
  UiPanel::OpenPanel();
  if (TimerManager* t = Service<TimerManager>())
    t->AddTimer(TimerNames::SportTime, TimerDurations::SportTime, [] {
      // Captures no panel pointer, because the timer can run out after the player has left; the
      // close goes by panel type instead.
      if (UIManager* uiManager = Service<UIManager>()) uiManager->CloseUI(EnumUIType::SportPanel);
    });
}

std::string SportPanel::TimeText(int s) {
  return "剩余" + (s <= 9 ? fmt::format("00:0{}", s) : fmt::format("00:{}", s));
}

void SportPanel::UpdateSign(int t) {
  sign_txt->text = SignText(t);
  // The sign beats once a second: large as each second begins, settling as it runs out.
  TimerManager* timers = Service<TimerManager>();
  float left = timers ? timers->GetTimerLeft(TimerNames::SportTime) : 0.f;
  float beat = left - std::floor(left);
  // With 12.5 seconds left, beat is 0.5 and the scale 1.045; just under 13 it is close to 1.18,
  // and at exactly 12 it is 1.
  float s = 1.f + 0.18f * beat * beat;
  sign_txt->node()->rect().localScale = {s, s};
}

void SportPanel::UpdateTime(const std::string& t) { time_txt->text = t; }

void SportPanel::Update() {
  // One reading feeds both texts, so sign and clock change together.
  int s = modes::Seconds(TimerNames::SportTime);
  UpdateSign(s);
  UpdateTime(TimeText(s));
}

}  // namespace game
