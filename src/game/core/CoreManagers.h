#pragma once

namespace engine {
class Node;
}

namespace game {

class TimerManager;
class ResManager;
class PoolManager;
class PoolM;
class AudioManager;

// The services every screen relies on, as the start-up scene holds them.
struct CoreManagers {
  TimerManager* timers = nullptr;
  ResManager* resources = nullptr;
  PoolManager* assetCache = nullptr;
  PoolM* objectPool = nullptr;
  AudioManager* audio = nullptr;
};

// Adds one object per core service under `scene`, each registering itself in its static field
// as it is created. A fresh scene is a fresh start: the event bus starts empty too.
CoreManagers AddCoreManagers(engine::Node& scene);

}  // namespace game
