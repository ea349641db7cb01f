#include "engine/Clock.h"

#include <chrono>

namespace engine {
namespace {
Clock* g_clock = nullptr;
uint64_t NowNs() {
  return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}
}  // namespace

double VirtualClock::BeginFrame(double fixedStep) {
  delta_ = fixedStep;
  time_ += fixedStep;
  ++frames_;
  return time_;
}

RealClock::RealClock() : start_(NowNs()) {}

double RealClock::BeginFrame(double) {
  double now = double(NowNs() - start_) / 1e9;
  delta_ = frames_ == 0 ? 0 : now - time_;
  time_ = now;
  ++frames_;
  return time_;
}

float Time::time() { return g_clock ? float(g_clock->time()) : 0.f; }
double Time::timeDouble() { return g_clock ? g_clock->time() : 0.0; }
float Time::deltaTime() { return g_clock ? float(g_clock->deltaTime()) : 0.f; }
uint64_t Time::frameCount() { return g_clock ? g_clock->frameCount() : 0; }
int64_t Time::TickCountMs() { return int64_t(NowNs() / 1000000); }
void Time::SetClock(Clock* clock) { g_clock = clock; }
Clock* Time::clock() { return g_clock; }

}  // namespace engine
