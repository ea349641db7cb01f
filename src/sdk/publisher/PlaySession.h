#pragma once

namespace sdk::publisher {

// What the compliance kit is told of play: when it starts and stops. It counts the play time
// of the run on the game clock.
class PlaySession {
 public:
  static PlaySession& Get();

  void Enter();
  void Leave();
  bool playing() const { return playing_; }
  // Seconds of play in this run, the current stretch included.
  double secondsPlayed() const;

  void Reset();

 private:
  bool playing_ = false;
  double since_ = 0;
  double total_ = 0;
};

}  // namespace sdk::publisher
