#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace engine {

// Game time: seconds since the game started, the same for a whole frame. In play it follows
// the real clock; in tests and headless runs it is virtual and only moves when told to.
class Clock {
 public:
  virtual ~Clock() = default;
  // Advances to the next frame and returns the new game time.
  virtual double BeginFrame(double fixedStep) = 0;
  double time() const { return time_; }
  double deltaTime() const { return delta_; }
  uint64_t frameCount() const { return frames_; }

 protected:
  double time_ = 0;
  double delta_ = 0;
  uint64_t frames_ = 0;
};

class VirtualClock : public Clock {
 public:
  double BeginFrame(double fixedStep) override;
};

class RealClock : public Clock {
 public:
  RealClock();
  double BeginFrame(double fixedStep) override;

 private:
  uint64_t start_;
};

// Facade for game code: the current frame's game time.
struct Time {
  static float time();
  static double timeDouble();
  static float deltaTime();
  static uint64_t frameCount();
  // Milliseconds of the system's monotonic clock (Environment.TickCount-like).
  static int64_t TickCountMs();
  static void SetClock(Clock* clock);
  static Clock* clock();
};

// The calendar: every date and time of day the game reads (the day's tasks, the record's change
// time, the platform's stamps) comes from here. In play it is the system clock. Tests and
// scenarios fix it to a local date and time (`--now`, the scenario command `now`); from then on it
// moves with game time (a replaced game clock, as at a restart, carries on from where the calendar
// stood), so a headless run reads the same dates and countdowns on every run.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static TimePoint Now();
  // Now() in whole seconds since the Unix epoch, as std::time gives them.
  static std::time_t NowSeconds();
  // Fixes the calendar at `at` as of the current game time.
  static void Fix(TimePoint at);
  // Back to the system clock.
  static void UseSystem();
  static bool fixed();
  // "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS", local time; false for anything else.
  static bool ParseLocal(std::string_view text, TimePoint& out);
  // The same, with what was wrong in `why`: the shape, a date before 1970, or one past what the
  // clock's type holds (2262 less a year for play to move on by).
  static bool ParseLocal(std::string_view text, TimePoint& out, std::string* why);
};

}  // namespace engine
