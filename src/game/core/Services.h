#pragma once
// The one way game code reaches the game's single instances (the panel manager, the timers, the
// resource, audio, save and pool managers, the table and ad managers, ...) and the engine.
//
// Each of those classes keeps its own static field, set when its component wakes and cleared when
// it goes; other code reads it here, so a reader never needs to know how the field is spelled
// (Instance, instance, Ins or ins), and a search for Service< finds every reach into a shared
// instance. Null before the instance exists and after it is gone: callers check.
//
//   if (UIManager* ui = Service<UIManager>()) ui->OpenUI(EnumUIType::TaskPanel);
//
// The header names no class, so any folder may use it for the instances it can see.

namespace engine {
class Engine;
}  // namespace engine

namespace game {

template <class T>
T* Service() {
  if constexpr (requires { T::Instance; })
    return T::Instance;
  else if constexpr (requires { T::instance; })
    return T::instance;
  else if constexpr (requires { T::Ins; })
    return T::Ins;
  else
    return T::ins;
}

// The running engine (null when none runs, as in table-only tools).
engine::Engine* TheEngine();

}  // namespace game
