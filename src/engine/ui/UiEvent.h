#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/Scheduler.h"

namespace engine {

// The listeners of one control event (a click, a changed value). Listeners run in the order
// they were added; one that throws is logged and the others still run. A listener may add or
// remove listeners while the event runs: the change applies from the next Invoke.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener fn) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
  }
  void RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& entry : snapshot) {
      // Not a structured binding: clang (and so clang-tidy) before 16 cannot capture one.
      const Listener& fn = entry.second;
      if (!fn) continue;
      GuardedCall("ui listener", [&] { fn(args...); });
    }
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
