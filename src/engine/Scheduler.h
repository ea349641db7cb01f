#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Component;

// "After n seconds" calls owned by a component; destroying the component cancels them.
class Scheduler {
 public:
  static void Add(Component* owner, double dueTime, std::function<void()> fn);
  static void Cancel(const Component* owner);
  // Runs every call due at `now`, in the order they fall due.
  static void RunDue(double now);
  static size_t Pending();
  static void Clear();
};

// Work handed to the main thread. Posted work runs at the start of a later frame, never inside
// the call that posted it; it may be posted from any thread.
class MainThread {
 public:
  static void Post(std::function<void()> fn);
  // Runs what was posted before this frame began; work posted while running waits a frame.
  static void RunPosted();
  static size_t Pending();
  static void Clear();
};

// Runs `fn`, catching anything it throws: the error is logged with `what`, and the frame goes on.
void GuardedCall(const char* what, const std::function<void()>& fn);

}  // namespace engine
