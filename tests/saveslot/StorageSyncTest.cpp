// Where files are kept asynchronously (a page: the browser's database), a save counts as done only
// once the storage has answered; these tests stand a held-back storage in for the browser's.
#include <cerrno>
#include <deque>

#include "SaveTestSupport.h"
#include "engine/prefs/StorageSync.h"
#include "sdk/publisher/PlatformDatabase.h"

using saveslot::SaveSlotStore;

namespace {

// A storage that answers only when told to, oldest request first.
struct HeldStorage {
  std::deque<engine::StorageSynced> waiting;
  HeldStorage() {
    engine::SetStorageSyncHookForTesting([this](engine::StorageSynced done) { waiting.push_back(std::move(done)); });
  }
  ~HeldStorage() { engine::SetStorageSyncHookForTesting(nullptr); }
  void Answer(int error = 0, const std::string& why = {}) {
    ASSERT_FALSE(waiting.empty());
    auto done = std::move(waiting.front());
    waiting.pop_front();
    done(error, why);
  }
};

struct Loaded {
  TextSaveable a;
  SaveSlotStore store;
  explicit Loaded(const TempFolder& folder) : store([&] {
    SaveSlotStore::Options o;
    o.folder = folder.path;
    return o;
  }()) {
    store.Register("A", &a);
    store.LoadActiveSlot();
  }
};

TEST(StorageSync, ASaveIsDoneOnlyOnceTheStorageKeepsIt) {
  TempFolder dir;
  HeldStorage storage;
  Loaded s(dir);
  s.a.text = "progress";
  EXPECT_FALSE(s.store.SaveAll());  // written, not yet kept
  EXPECT_TRUE(s.store.savePending());
  EXPECT_FALSE(s.store.unsaved());
  EXPECT_EQ(storage.waiting.size(), 1u);
  storage.Answer(0);
  EXPECT_FALSE(s.store.savePending());
  EXPECT_FALSE(s.store.unsaved());
  EXPECT_FALSE(s.store.TakeWriteFailureNotice());
}

TEST(StorageSync, AFailedSyncIsAFailedSaveToldOnceAndRetriedByTheNextSave) {
  TempFolder dir;
  HeldStorage storage;
  Loaded s(dir);
  s.a.text = "progress";
  s.store.SaveAll();
  storage.Answer(ENOSPC, "QuotaExceededError");
  EXPECT_FALSE(s.store.savePending());
  ASSERT_TRUE(s.store.unsaved());
  EXPECT_EQ(s.store.lastWriteFailure()->error, ENOSPC);
  EXPECT_EQ(s.store.lastWriteFailure()->reason, "QuotaExceededError");
  EXPECT_TRUE(s.store.TakeWriteFailureNotice());
  EXPECT_FALSE(s.store.TakeWriteFailureNotice());
  // The progress is still in memory, and the next save writes it again.
  EXPECT_EQ(s.store.activeData().entries.at("A"), "progress");
  s.store.SaveAll();
  EXPECT_TRUE(s.store.unsaved());  // still unsaved until this one is kept
  storage.Answer(0);
  EXPECT_FALSE(s.store.unsaved());
  SaveSlotStore::Options o;
  o.folder = dir.path;
  TextSaveable back;
  SaveSlotStore again(o);
  again.Register("A", &back);
  again.LoadActiveSlot();
  EXPECT_EQ(back.text, "progress");
}

TEST(StorageSync, OnlyTheNewestSavesAnswerSpeaksForTheSlot) {
  TempFolder dir;
  HeldStorage storage;
  Loaded s(dir);
  s.a.text = "one";
  s.store.SaveAll();
  s.a.text = "two";
  s.store.SaveAll();
  storage.Answer(0);  // the older save is kept: the newer one is not, yet
  EXPECT_TRUE(s.store.savePending());
  storage.Answer(EIO, "gone");
  EXPECT_TRUE(s.store.unsaved());

  // A write that fails outright is not undone by an older save's late success.
  s.store.SaveAll();
  engine::SetAtomicWriteFaultForTesting(engine::AtomicWriteFault::Rename);
  EXPECT_FALSE(s.store.SaveAll());
  storage.Answer(0);
  EXPECT_TRUE(s.store.unsaved());
  EXPECT_FALSE(s.store.savePending());
}

TEST(StorageSync, AnAnswerAfterTheStoreIsGoneIsHarmless) {
  TempFolder dir;
  HeldStorage storage;
  {
    Loaded s(dir);
    s.a.text = "progress";
    s.store.SaveAll();
  }
  storage.Answer(0);
}

TEST(StorageSync, WithoutAHookTheDesktopSaveIsDoneAtOnce) {
  TempFolder dir;
  Loaded s(dir);
  s.a.text = "progress";
  EXPECT_TRUE(s.store.SaveAll());
  EXPECT_FALSE(s.store.savePending());
  int answered = -1;
  engine::SyncStorage([&](int error, const std::string&) { answered = error; });
  EXPECT_EQ(answered, 0);
}

TEST(StorageSync, EveryCommitOfThePlatformDatabaseAsksForASync) {
  TempFolder dir;
  HeldStorage storage;
  sdk::publisher::PlatformDatabase db;
  db.Open(dir.path / "platform.db");
  size_t afterOpen = storage.waiting.size();
  EXPECT_GT(afterOpen, 0u);  // the schema was written
  db.ExecFixed("CREATE TABLE t (x)");
  db.ExecFixed("INSERT INTO t VALUES (1)");
  EXPECT_EQ(storage.waiting.size(), afterOpen + 2);
  while (!storage.waiting.empty()) storage.Answer(EIO, "gone");  // logged, nothing thrown
}

}  // namespace
