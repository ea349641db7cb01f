/*
 * Hands out and takes back pooled nodes through PoolM when its header is present at compile time;
 * otherwise taking gives null and returning just hides the node.
 */
#include "game/core/SamplePool.h"

#include "engine/Node.h"
#if __has_include("game/core/PoolM.h")
#include "game/core/PoolM.h"
#define AC_HAS_POOL 1
#endif

namespace game {

engine::Node* TakeSample(const std::string& folder, const std::string& name, engine::Node* parent, engine::Vec2 pos) {
#ifdef AC_HAS_POOL
  // Null while no pool instance exists, so callers check the result.
  return PoolM::Ins ? PoolM::Ins->OutPool(folder, name, parent, pos, false) : nullptr;
#else
  (void)folder, (void)name, (void)parent, (void)pos;
  return nullptr;
#endif
}

void ReturnSample(engine::Node* sample) {
#ifdef AC_HAS_POOL
  if (PoolM::Ins) PoolM::Ins->JoinPool(sample);
#else
  if (sample) sample->SetActive(false);
#endif
}

}  // namespace game
