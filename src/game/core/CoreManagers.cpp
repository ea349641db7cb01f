#include "game/core/CoreManagers.h"

#include "engine/Node.h"
#include "game/core/EventCenter.h"
#include "game/core/PoolM.h"
#include "game/core/PoolManager.h"
#include "game/core/ResManager.h"
#include "game/core/TimerManager.h"

namespace game {

CoreManagers AddCoreManagers(engine::Node& scene) {
  EventCenter::Reset();
  CoreManagers m;
  m.timers = scene.AddChild("TimerManager")->AddComponent<TimerManager>();
  m.resources = scene.AddChild("ResManager")->AddComponent<ResManager>();
  m.assetCache = scene.AddChild("PoolManager")->AddComponent<PoolManager>();
  m.objectPool = scene.AddChild("PoolM")->AddComponent<PoolM>();
  return m;
}

}  // namespace game
