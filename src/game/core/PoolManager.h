#pragma once
#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "game/core/ScratchList.h"

namespace game {

// One cached asset and how much it was used.
struct pool {
  std::any 实例;                                // the asset (a sprite or a sound clip)
  int 次数 = 1;                                 // uses; 1 when stored
  std::chrono::system_clock::time_point time;  // last use
};

// The cache of loaded sprites and sound clips, swept every 100 seconds of the system clock.
class PoolManager : public engine::Behaviour {
 public:
  static inline PoolManager* instance = nullptr;
  static constexpr int64_t timeSpanMs = 100000;

  std::map<std::string, pool, std::less<>> poolsDic;
  ScratchNames clearList;
  int64_t nextSendTickCount;

  // The system tick count in milliseconds and the wall clock; tests put their own here.
  std::function<int64_t()> TickCount;
  std::function<std::chrono::system_clock::time_point()> Now;

  PoolManager();

  void JoinPool(const std::string& name, pool obj);
  bool ISInPool(const std::string& name) const;
  // The cached asset (empty on a miss); a hit counts one more use, now.
  std::any PeekInPool(const std::string& name);
  void OutPool(const std::string& name);

  // Removes every entry unused for longer than its threshold (see the .cpp).
  void Sweep();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
