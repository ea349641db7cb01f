#pragma once
#include "engine/Component.h"

namespace game {

// On every pooled object: sends it back to the pool, at once or after a delay.
class ScrDestroyMyself : public engine::Behaviour {
 public:
  // Schedules the return after `c销毁时间` seconds when that is above 0. The flag is unused.
  void 构建内存池实例化(bool c激活本脚本, float c销毁时间);
  void JoinPool();

  void OnDestroy() override;
};

}  // namespace game
