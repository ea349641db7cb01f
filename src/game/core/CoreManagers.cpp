/*
 * Builds the core services as child objects of a scene and returns pointers to them; the scene
 * tree owns the objects.
 */
#include "game/core/CoreManagers.h"

#include "engine/Node.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/PoolM.h"
#include "game/core/PoolManager.h"
#include "game/core/ResManager.h"
#include "game/core/TimerManager.h"

namespace game {

CoreManagers AddCoreManagers(engine::Node& scene) {
  // Reset comes before the services are created, so it cannot wipe a subscription made while they
  // are being added.
  EventCenter::Reset();
  CoreManagers m;
  m.timers = scene.AddChild("TimerManager")->AddComponent<TimerManager>();
  m.resources = scene.AddChild("ResManager")->AddComponent<ResManager>();
  m.assetCache = scene.AddChild("PoolManager")->AddComponent<PoolManager>();
  m.objectPool = scene.AddChild("PoolM")->AddComponent<PoolM>();
  engine::Node* audio = scene.AddChild("AudioManager");
  audio->AddChild("Audio");
  m.audio = audio->AddComponent<AudioManager>();
  return m;
}

}  // namespace game
