// In a page the data folder (saves, preferences, the platform database) is a folder in memory
// mounted over IndexedDB: a write lands in memory, and only a sync of the folder to the database
// keeps it past the tab. Each request is answered once that sync has resolved. The requests of one
// frame share one sync, started once the frame is over (the frame's writes are then all in the
// folder); a request made while a sync runs waits for the next one, as its data may have missed
// the running one. The page also syncs when it goes away (web/index.html).
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#ifdef __EMSCRIPTEN_PTHREADS__
#include <emscripten/threading.h>
#endif

#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "engine/prefs/StorageSync.h"

namespace engine {
namespace {

std::mutex g_mutex;
std::map<int, StorageSynced> g_waiting;
int g_next = 1;

// `now`: start at once rather than after the frame (the page is going away, no frame will come).
EM_JS(void, ac_request_storage_sync, (int id, int now), {
  var s = Module.acStorage;
  if (!s) {
    s = Module.acStorage = {waiting : [], running : false, timer : 0};
    s.start = function() {
      if (s.timer) clearTimeout(s.timer);
      s.timer = 0;
      if (s.running || !s.waiting.length) return;
      var batch = s.waiting;
      s.waiting = [];
      s.running = true;
      var began = Date.now();
      FS.syncfs(false, function(err) {
        s.running = false;
        if (!err) s.since = began;
        var kind = 0, why = "";
        if (err) {
          why = (err.name || 'Error') + (err.message ? ': ' + err.message : (err.errno ? ' ' + err.errno : ""));
          kind = /Quota/i.test(why) ? 1 : 2;
        }
        for (var i = 0; i < batch.length; ++i) batch[i](kind, why);
        if (s.waiting.length) s.start();
      });
    };
    // The page is going away: a full sync reads the database before it writes and would not get
    // that far. What changed since the last good sync began is put in one transaction, committed
    // at once; the full sync follows, in case the page lives on (a hidden tab).
    s.since = 0;
    s.urgent = function() {
      Object.keys(IDBFS.dbs).forEach(function(mountpoint) {
        try {
          var tx = IDBFS.dbs[mountpoint].transaction([IDBFS.DB_STORE_NAME], 'readwrite');
          var store = tx.objectStore(IDBFS.DB_STORE_NAME);
          IDBFS.getLocalSet({mountpoint : mountpoint}, function(err, local) {
            if (err) return;
            Object.keys(local.entries).forEach(function(path) {
              if (local.entries[path].timestamp.getTime() < s.since) return;
              IDBFS.loadLocalEntry(path, function(err, entry) {
                if (!err) store.put(entry, path);
              });
            });
          });
          if (tx.commit) tx.commit();
        } catch (e) {
          console.warn('the saves could not be written as the page went away: ' + e);
        }
      });
    };
    s.request = function(done, now) {
      s.waiting.push(done);
      if (now) {
        s.urgent();
        s.start();
      }
      else if (!s.timer && !s.running)
        s.timer = setTimeout(s.start, 0);
    };
  }
  s.request(function(kind, why) {
    if (id) Module.ccall('ac_storage_synced', null, [ 'number', 'number', 'string' ], [ id, kind, why ]);
  }, now);
});

void RequestOnMainThread(int id, int now) { ac_request_storage_sync(id, now); }

}  // namespace

void PlatformSyncStorage(StorageSynced done) {
  int id;
  {
    std::lock_guard lock(g_mutex);
    id = g_next++;
    g_waiting[id] = std::move(done);
  }
#ifdef __EMSCRIPTEN_PTHREADS__
  if (!emscripten_is_main_runtime_thread()) {
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VII, &RequestOnMainThread, id, 0);
    return;
  }
#endif
  RequestOnMainThread(id, 0);
}

void SyncStorageNow() {
#ifdef __EMSCRIPTEN_PTHREADS__
  if (!emscripten_is_main_runtime_thread()) {
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VII, &RequestOnMainThread, 0, 1);
    return;
  }
#endif
  RequestOnMainThread(0, 1);
}

}  // namespace engine

// The page's answer to a request: kind 0 kept, 1 the browser's quota is full, 2 another failure.
extern "C" EMSCRIPTEN_KEEPALIVE void ac_storage_synced(int id, int kind, const char* why) {
  engine::StorageSynced done;
  {
    std::lock_guard lock(engine::g_mutex);
    auto it = engine::g_waiting.find(id);
    if (it == engine::g_waiting.end()) return;
    done = std::move(it->second);
    engine::g_waiting.erase(it);
  }
  if (kind == 0)
    done(0, {});
  else
    done(kind == 1 ? ENOSPC : EIO, std::string("the browser's storage (IndexedDB) did not keep it: ") +
                                       (why && *why ? why : "unknown error"));
}
#endif
