#pragma once
#include <cstdint>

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

}  // namespace engine
