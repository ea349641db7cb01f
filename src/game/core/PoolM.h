#pragma once
#include <deque>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Node;
}

namespace game {

// A pool of reusable scene objects (toasts, pop-up texts) keyed by asset name. Pooled objects
// wait, inactive, under this component's node.
class PoolM : public engine::Behaviour {
 public:
  static inline PoolM* Ins = nullptr;

  std::map<std::string, std::deque<engine::Node*>, std::less<>> pool;

  // An object of `objName` under `c父节点`, from the pool or loaded from `路径` + `objName`,
  // placed at `c对齐点` (the parent's position when zero) and sent back after `c销毁时间`
  // seconds when that is above 0. Null when there is no such asset.
  engine::Node* OutPool(const std::string& 路径, const std::string& objName, engine::Node* c父节点,
                        engine::Vec2 c对齐点, float c销毁时间);
  void JoinPool(engine::Node* obj);

  // Drops a pooled object that is being destroyed.
  void Forget(engine::Node* obj);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
