#pragma once
#include <functional>

namespace engine {

class Component;

// Calls the engine's foundation (nodes, components, preferences) makes into the floors built on
// it, without including them: each entry is set by the part that answers it, and is empty while
// that part is not there (no tween system linked, no engine running).
struct BaseHooks {
  // A component is being destroyed: the tweens it owns stop (set by the tween system).
  static inline void (*componentGone)(const Component*) = nullptr;
  // Adds a call at the end of every frame of the running engine (set while an Engine exists).
  static inline int (*addFrameHook)(std::function<void()>) = nullptr;
};

}  // namespace engine
