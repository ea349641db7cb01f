#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/GameHarness.h"

namespace playbot {

// What a run did and what it found wrong.
struct Figures {
  long taps = 0, scrolls = 0, opens = 0, leaveChecks = 0, saveChecks = 0;
  long adsShown = 0, adsClosed = 0, rewards = 0, fullscreenFinished = 0, fullscreenAbandoned = 0;
  double gameSeconds = 0;
  std::set<std::string> screens;      // every top panel seen
  std::vector<std::string> problems;  // each broken promise, once per kind of fault and screen
  std::string Summary() const;
};

// A headless player: taps random active controls of whatever is on screen, pages lists,
// plays or abandons full-screen ads, now and then opens a screen through the panel manager (so
// screens no other screen reaches yet are visited too). As it goes it checks that no error line
// is logged, that the ad network keeps its promises (each show closed exactly once, at most one
// reward a show), that the top screen can be left by its back or close control, and that the save
// on disk reads back as the live record.
class PlayBot {
 public:
  PlayBot(testsupport::GameHarness& game, uint64_t seed);
  ~PlayBot();
  PlayBot(const PlayBot&) = delete;
  PlayBot& operator=(const PlayBot&) = delete;

  // Plays until `gameSeconds` of game time have passed.
  void Play(double gameSeconds);
  const Figures& figures() const { return figures_; }

  // Called by the ad listeners.
  void OnShow(const std::string& format, const std::string& placement);
  void OnClose(const std::string& format, const std::string& placement);
  void OnReward(const std::string& placement);

 private:
  void Step();
  bool TapRandomControl();
  bool ScrollRandomList();
  void OpenRandomScreen();
  void CheckLeave();
  void CheckSave();
  void Problem(const std::string& text);
  std::string TopName() const;
  double Now() const;

  testsupport::GameHarness& game_;
  std::mt19937_64 rng_;
  Figures figures_;
  int logListener_ = -1;
  struct Listeners;
  Listeners* listeners_;
  // Per full-screen format: a show is on (between its start and its close), and its reward paid.
  struct Show {
    bool open = false, rewarded = false;
    std::string placement;
  };
  std::map<std::string, Show> shows_;
  std::string lastTop_;
  std::string openedDirectly_;  // the screen the bot opened itself last
  int stepsOnTop_ = 0;
  long steps_ = 0;
};

}  // namespace playbot
