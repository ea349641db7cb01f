#pragma once
#include <functional>
#include <string>

namespace engine {

// What a written file still needs before it counts as kept. On a desktop nothing: WriteFileAtomic
// and SQLite flush their files to the disk before they return. In a page the data folder lives in
// memory and is kept by the browser's database (IndexedDB), which takes it asynchronously: a
// writer asks for the storage to be synced after each write and treats the write as done only
// when `done` says so.
//
// `done` is called exactly once: with error 0 when everything written before the call is kept,
// else with an errno-like code (ENOSPC when the browser's quota is full, EIO otherwise) and the
// reason. On a desktop it is called at once, inside SyncStorage; in a page after the current frame,
// on the main thread, between frames (never inside a frame's update). Several requests made in
// one frame share one sync. Any thread may ask; an empty `done` only asks.
using StorageSynced = std::function<void(int error, const std::string& why)>;
void SyncStorage(StorageSynced done);

// Starts a requested sync at once rather than after the frame: the page is going away and no
// frame may come. Nothing on a desktop.
void SyncStorageNow();

// Stands in for the platform's sync (tests: a hook that holds `done` back, or fails it). An empty
// hook puts the platform's back.
using StorageSyncHook = std::function<void(StorageSynced done)>;
void SetStorageSyncHookForTesting(StorageSyncHook hook);

// The platform's own sync (engine/platform): at once on a desktop, IndexedDB in a page.
void PlatformSyncStorage(StorageSynced done);

}  // namespace engine
