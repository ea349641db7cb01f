#include "engine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct Entry {
  const Component* owner;
  uint64_t serial;
  double due;
  uint64_t order;
  std::function<void()> fn;
};

struct SchedState {
  std::vector<Entry> entries;
  std::vector<Entry> ready;
  uint64_t order = 0;
};
SchedState& S() {
  static SchedState s;
  return s;
}

struct PostState {
  std::mutex mutex;
  std::vector<std::function<void()>> queue;
  std::vector<std::function<void()>> running;
};
PostState& P() {
  static PostState p;
  return p;
}

}  // namespace

void Scheduler::Add(Component* owner, double dueTime, std::function<void()> fn) {
  S().entries.push_back({owner, owner ? owner->serial() : 0, dueTime, S().order++, std::move(fn)});
}

void Scheduler::Cancel(const Component* owner) {
  auto& s = S();
  auto& e = s.entries;
  e.erase(std::remove_if(e.begin(), e.end(), [&](const Entry& x) { return x.owner == owner; }), e.end());
  // Calls already taken for this frame's pass: an earlier one may destroy or free this owner.
  for (auto& r : s.ready)
    if (r.owner == owner && owner) r = Entry{nullptr, 0, r.due, r.order, nullptr};
}

void Scheduler::RunDue(double now) {
  auto& s = S();
  if (!s.ready.empty()) return;  // a call of this pass stepped the frame again: the pass goes on
  // Frame steps and float delays carry rounding: a call due within a tenth of a millisecond of
  // this frame's time is due now, not one frame later.
  constexpr double kSlack = 1e-4;
  auto it = std::stable_partition(s.entries.begin(), s.entries.end(),
                                  [&](const Entry& x) { return x.due > now + kSlack; });
  std::move(it, s.entries.end(), std::back_inserter(s.ready));
  s.entries.erase(it, s.entries.end());
  std::sort(s.ready.begin(), s.ready.end(),
            [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  // By index: a call may cancel (blank) later entries of this pass, never add to it.
  for (size_t i = 0; i < s.ready.size(); ++i) {
    std::function<void()> fn = std::move(s.ready[i].fn);
    if (fn) GuardedCall("scheduled call", fn);
  }
  s.ready.clear();
}

size_t Scheduler::Pending() { return S().entries.size(); }
void Scheduler::Clear() {
  S().entries.clear();
  S().ready.clear();
}

void MainThread::Post(std::function<void()> fn) {
  std::lock_guard lock(P().mutex);
  P().queue.push_back(std::move(fn));
}

void MainThread::RunPosted() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(P().mutex);
    batch.swap(P().queue);
  }
  for (auto& fn : batch) GuardedCall("main-thread task", fn);
}

size_t MainThread::Pending() {
  std::lock_guard lock(P().mutex);
  return P().queue.size();
}

void MainThread::Clear() {
  std::lock_guard lock(P().mutex);
  P().queue.clear();
}

void GuardedCall(const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string("未处理的异常 (") + what + "): " + e.what());
  } catch (...) {
    Log::Error(std::string("未处理的异常 (") + what + ")");
  }
}

}  // namespace engine
