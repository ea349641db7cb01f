#include "game/core/ScrDestroyMyself.h"

#include "game/core/PoolM.h"
#include "game/core/Services.h"

namespace game {

void ScrDestroyMyself::构建内存池实例化(bool c激活本脚本, float c销毁时间) {
  (void)c激活本脚本;
  // A return still pending from the object's previous use must not cut this one short.
  CancelInvokes();
  if (c销毁时间 > 0) Invoke(c销毁时间, [this] { JoinPool(); });
}

void ScrDestroyMyself::JoinPool() {
  CancelInvokes();
  if (PoolM* poolM = Service<PoolM>()) poolM->JoinPool(node());
}

void ScrDestroyMyself::OnDestroy() {
  if (PoolM* poolM = Service<PoolM>()) poolM->Forget(node());
}

}  // namespace game
