/*
 * Adds up play time in stretches on the game clock: Enter notes the start and Leave adds the
 * stretch to the total. Repeating either changes nothing, so no stretch counts twice.
 */
#include "sdk/publisher/PlaySession.h"

#include "engine/Clock.h"

namespace sdk::publisher {

PlaySession& PlaySession::Get() {
  static PlaySession s;
  return s;
}

void PlaySession::Enter() {
  if (playing_) return;
  playing_ = true;
  since_ = engine::Time::timeDouble();
}

void PlaySession::Leave() {
  if (!playing_) return;
  total_ += engine::Time::timeDouble() - since_;
  playing_ = false;
}

double PlaySession::secondsPlayed() const { return total_ + (playing_ ? engine::Time::timeDouble() - since_ : 0); }

void PlaySession::Reset() {
  playing_ = false;
  since_ = total_ = 0;
}

}  // namespace sdk::publisher
