/*
 * Caches assets by name with a use count and a last-use time, and lets Update drop the stale ones
 * at intervals. PeekInPool raises the count and renews the time, which is what carries an entry
 * through Sweep. The interval is measured with TickCount and the ages with Now.
 */
#include "game/core/PoolManager.h"

#include "engine/Clock.h"

namespace game {

PoolManager::PoolManager()
    : TickCount([] { return engine::Time::TickCountMs(); }), Now([] { return std::chrono::system_clock::now(); }) {
  // Set in the body because nextSendTickCount is declared before TickCount and would be
  // initialised while that function did not exist yet. Starting at the present tick makes the
  // first later tick sweep at once.
  nextSendTickCount = TickCount();
}

void PoolManager::Awake() { instance = this; }

void PoolManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PoolManager::JoinPool(const std::string& name, pool obj) { poolsDic[name] = std::move(obj); }

bool PoolManager::ISInPool(const std::string& name) const { return !name.empty() && poolsDic.contains(name); }

std::any PoolManager::PeekInPool(const std::string& name) {
  auto it = poolsDic.find(name);
  if (it == poolsDic.end()) return {};
  it->second.次数 += 1;
  it->second.time = Now();
  return it->second.实例;
}

void PoolManager::OutPool(const std::string& name) { poolsDic.erase(name); }

void PoolManager::Update() {
  int64_t tick = TickCount();
  if (tick > nextSendTickCount) {
    // Counted from now, not from the missed due time, so a long pause brings one sweep and not a
    // series.
    nextSendTickCount = tick + timeSpanMs;
    Sweep();
  }
}

void PoolManager::Sweep() {
  // The thresholds are milliseconds: a sweep keeps only what was used in the last 25 ms, and
  // what was used often in the last 10 to 25 ms.
  const auto now = Now();
  clearList.Clear();
  for (const auto& [path, entry] : poolsDic) {
    const int64_t age = std::chrono::duration_cast<std::chrono::milliseconds>(now - entry.time).count();
    // At an age of 18 ms, an entry with 2 uses goes (over 15, fewer than 3) while one with 3 uses
    // stays until it is over 20 ms old. With 4 or more uses it stays up to 25 ms.
    if ((age > 10 && entry.次数 < 2) || (age > 15 && entry.次数 < 3) || (age > 20 && entry.次数 < 4) || age > 25)
      clearList.Push(path);
  }
  // Names are gathered first because erasing inside the loop above would invalidate its iterator.
  for (const std::string& path : clearList) poolsDic.erase(path);
}

}  // namespace game
