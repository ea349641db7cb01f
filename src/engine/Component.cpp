/*
 * Drives a component's life through a few flags. Changes of the node's active state arrive in
 * EngineActiveChanged and changes of the component's own switch in SetEnabled; both use
 * enabledCalled_ to pair each OnDisable with an earlier OnEnable. Flags are set before the virtual
 * call they belong to, so a handler that re-enters finds the state already updated.
 */
#include "engine/Component.h"

#include <atomic>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/BaseHooks.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
// Starts at 1, leaving serial 0 for a component that has not woken.
std::atomic<uint64_t> g_serial{1};
}

// Repeats the cleanup of EngineDestroy, for a component deleted without it.
Component::~Component() {
  Scheduler::Cancel(this);
  if (BaseHooks::componentGone) BaseHooks::componentGone(this);
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  bool was = isActiveAndEnabled();
  enabled_ = on;
  bool now = isActiveAndEnabled();
  // Before Awake only the flag changes; EngineActiveChanged calls OnEnable later.
  if (was != now && awoken_) {
    if (now) {
      enabledCalled_ = true;
      OnEnable();
    } else if (enabledCalled_) {
      enabledCalled_ = false;
      OnDisable();
    }
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && node_ && node_->activeInHierarchy();
}

std::string Component::TypeName() const {
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status),
                                               std::free);
  std::string full = status == 0 && name ? name.get() : typeid(*this).name();
  auto pos = full.rfind("::");
  return pos == std::string::npos ? full : full.substr(pos + 2);
}

void Component::ReadFields(const nlohmann::json&) {}

void Component::Invoke(float seconds, std::function<void()> fn) {
  Scheduler::Add(this, Time::timeDouble() + seconds, std::move(fn));
}

void Component::CancelInvokes() { Scheduler::Cancel(this); }

void Component::EngineAwake() {
  if (awoken_ || destroyed_) return;
  awoken_ = true;
  serial_ = g_serial++;
  Awake();
}

void Component::EngineStartIfNeeded() {
  if (started_ || destroyed_ || !awoken_) return;
  started_ = true;
  Start();
}

void Component::EngineActiveChanged(bool nowActive) {
  if (destroyed_) return;
  if (nowActive) {
    EngineAwake();
    // Awake may have destroyed or disabled this component or deactivated its node, so everything
    // is tested again.
    if (destroyed_) return;
    if (enabled_ && !enabledCalled_ && node_->activeInHierarchy()) {
      enabledCalled_ = true;
      OnEnable();
    }
  } else if (enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

void Component::EngineDestroy() {
  if (destroyed_) return;
  if (enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
  destroyed_ = true;
  // Comes after OnDisable, so calls scheduled there are dropped too.
  Scheduler::Cancel(this);
  if (BaseHooks::componentGone) BaseHooks::componentGone(this);
  if (awoken_) OnDestroy();
}

}  // namespace engine
