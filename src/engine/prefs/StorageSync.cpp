/*
 * Hands a sync request to the installed hook, or to the platform when there is none.
 */
#include "engine/prefs/StorageSync.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {

std::mutex g_mutex;
StorageSyncHook g_hook;

}  // namespace

void SetStorageSyncHookForTesting(StorageSyncHook hook) {
  std::lock_guard lock(g_mutex);
  g_hook = std::move(hook);
}

void SyncStorage(StorageSynced done) {
  if (!done) done = [](int, const std::string&) {};
  StorageSyncHook hook;
  {
    // The hook is copied and run unlocked, since one that calls SyncStorage again would deadlock
    // on this mutex.
    std::lock_guard lock(g_mutex);
    hook = g_hook;
  }
  if (hook)
    hook(std::move(done));
  else
    PlatformSyncStorage(std::move(done));
}

#ifndef __EMSCRIPTEN__
// The files are on the disk already (see WriteFileAtomic).
void PlatformSyncStorage(StorageSynced done) { done(0, {}); }
void SyncStorageNow() {}
#endif

}  // namespace engine
