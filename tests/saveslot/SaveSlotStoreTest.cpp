#include "SaveTestSupport.h"
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "engine/BoundedFile.h"
#include "engine/Log.h"

using saveslot::SaveGameData;
using saveslot::SaveSlotStore;

namespace {

SaveSlotStore::Options In(const TempFolder& folder) {
  SaveSlotStore::Options o;
  o.folder = folder.path;
  return o;
}

// A store over `folder` with one saveable, "A", registered and the active slot loaded; tests
// take both apart: `OneSaveable s(dir); auto& [a, store] = s;`.
struct OneSaveable {
  TextSaveable a;
  SaveSlotStore store;
  explicit OneSaveable(const TempFolder& folder) : store(In(folder)) {
    store.Register("A", &a);
    store.LoadActiveSlot();
  }
};

TEST(Store, AFailedWriteLeavesTheSlotAsItWas) {
  TempFolder dir;
  OneSaveable loaded(dir);
  auto& [a, store] = loaded;
  a.text = "kept";
  ASSERT_TRUE(store.SaveAll());
  std::string before = ReadFile(store.SlotFile(0));
  for (auto fault :
       {engine::AtomicWriteFault::Open, engine::AtomicWriteFault::MidWrite, engine::AtomicWriteFault::Sync,
        engine::AtomicWriteFault::Rename, engine::AtomicWriteFault::CrashBeforeRename}) {
    a.text = "lost";
    engine::SetAtomicWriteFaultForTesting(fault);
    EXPECT_FALSE(store.SaveAll());
    EXPECT_EQ(ReadFile(store.SlotFile(0)), before);
  }
  // What a writer that died mid-save left behind is cleared at the next load.
  EXPECT_FALSE(FilesWith(dir.path, ".tmp-").empty());
  OneSaveable reloaded(dir);
  auto& [b, again] = reloaded;
  EXPECT_EQ(b.text, "kept");
  EXPECT_TRUE(FilesWith(dir.path, ".tmp-").empty());
}

TEST(Store, SavesAndLoadsEachSaveableByItsId) {
  TempFolder dir;
  TextSaveable a, b;
  {
    SaveSlotStore store(In(dir));
    store.Register("A", &a);
    store.Register("B", &b);
    store.LoadActiveSlot();  // first run: nothing to hand over
    EXPECT_EQ(a.loads + b.loads, 0);
    a.text = "alpha \"quoted\" 星";
    b.text = std::nullopt;  // nothing to save
    ASSERT_TRUE(store.SaveAll());
  }
  TextSaveable a2, b2;
  SaveSlotStore store(In(dir));
  store.Register("B", &b2);
  store.LoadActiveSlot();
  EXPECT_EQ(b2.loads, 0);
  store.Register("A", &a2);  // registered after the load: handed its text at once
  EXPECT_EQ(a2.text, "alpha \"quoted\" 星");
  EXPECT_FALSE(store.hasPendingFault());

  // A saveable with nothing to say leaves its stored text as it was.
  a2.text = std::nullopt;
  ASSERT_TRUE(store.SaveAll());
  SaveGameData data;
  ASSERT_TRUE(SaveSlotStore::ParseSlot(ReadFile(store.SlotFile(0)), data, nullptr));
  EXPECT_EQ(data.entries.at("A"), "alpha \"quoted\" 星");
}

TEST(Store, RefusesToSaveBeforeTheSlotIsLoaded) {
  TempFolder dir;
  TextSaveable a;
  a.text = "x";
  SaveSlotStore store(In(dir));
  store.Register("A", &a);
  EXPECT_FALSE(store.SaveAll());
  store.OnApplicationQuit();
  EXPECT_FALSE(std::filesystem::exists(store.SlotFile(0)));
}

TEST(Store, HandWrittenSlotMayHoldTheRecordAsAnObject) {
  TempFolder dir;
  engine::WriteFileAtomic(
      dir.path / "slot0.json",
      R"({"format":"adcollector-save","version":1,"data":{"A":{"ExpCur": 5},"B":"plain"}})", false);
  TextSaveable a, b;
  SaveSlotStore store(In(dir));
  store.Register("A", &a);
  store.Register("B", &b);
  store.LoadActiveSlot();
  EXPECT_EQ(a.text, "{\"ExpCur\": 5}");
  EXPECT_EQ(b.text, "plain");
}

TEST(Store, AutomaticSavingOnQuitFocusLossAndInterval) {
  TempFolder dir;
  OneSaveable loaded(dir);
  auto& [a, store] = loaded;
  auto saved = [&] {
    SaveGameData d;
    SaveSlotStore::ParseSlot(ReadFile(store.SlotFile(0)), d, nullptr);
    return d.entries.count("A") ? d.entries.at("A") : std::string();
  };
  a.text = "1";
  store.Tick(100);
  store.Tick(129.9);
  EXPECT_EQ(saved(), "");
  store.Tick(130);
  EXPECT_EQ(saved(), "1");
  a.text = "2";
  store.OnApplicationPause(false);
  store.OnApplicationFocus(true);
  EXPECT_EQ(saved(), "1");
  store.OnApplicationPause(true);
  EXPECT_EQ(saved(), "2");
  a.text = "3";
  store.OnApplicationFocus(false);
  EXPECT_EQ(saved(), "3");
  a.text = "4";
  store.OnApplicationQuit();
  EXPECT_EQ(saved(), "4");
}

TEST(Store, SelectSlotKeepsTheLiveStateAndWritesIt) {
  TempFolder dir;
  OneSaveable loaded(dir);
  auto& [a, store] = loaded;
  a.text = "live";
  store.SelectSlot(0, true, nullptr, true, true);
  EXPECT_EQ(a.loads, 0);  // the kept data came from the saveables: not handed back
  SaveGameData d;
  ASSERT_TRUE(SaveSlotStore::ParseSlot(ReadFile(store.SlotFile(0)), d, nullptr));
  EXPECT_EQ(d.entries.at("A"), "live");

  // Another slot from a given save object, handed to the saveables.
  SaveGameData other;
  other.entries["A"] = "other";
  store.SelectSlot(3, true, &other, false, true);
  EXPECT_EQ(store.activeSlot(), 3);
  EXPECT_EQ(a.text, "other");
  EXPECT_TRUE(std::filesystem::exists(store.SlotFile(3)));
  store.SelectSlot(-1, true, nullptr, true, true);
  EXPECT_EQ(store.activeSlot(), 3);
}

// --- unreadable slot files

struct Damage {
  const char* name;
  std::string (*make)(const std::string& good);
};

const Damage kDamages[] = {
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"zero-filled", [](const std::string& good) { return std::string(good.size(), '\0'); }},
    {"empty", [](const std::string&) { return std::string(); }},
    {"not JSON", [](const std::string&) { return std::string("this is not a save"); }},
    {"another JSON", [](const std::string&) { return std::string(R"({"data":{"A":"x"}})"); }},
    {"newer version",
     [](const std::string&) {
       return std::string(R"({"format":"adcollector-save","version":9,"data":{}})");
     }},
    {"unreadable record",
     [](const std::string&) {
       return std::string(R"({"format":"adcollector-save","version":1,"data":{"A":"bad record"}})");
     }},
};

class DamagedSlot : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSlot, IsSetAsideAndTheBackupIsLoaded) {
  TempFolder dir;
  TextSaveable a;
  {
    SaveSlotStore store(In(dir));
    store.Register("A", &a);
    store.LoadActiveSlot();
    a.text = "generation 1";
    ASSERT_TRUE(store.SaveAll());
    a.text = "generation 2";
    ASSERT_TRUE(store.SaveAll());
  }
  auto slot = dir.path / "slot0.json";
  std::string damaged = GetParam().make(ReadFile(slot));
  std::filesystem::remove(slot);
  ASSERT_TRUE(engine::WriteFileAtomic(slot, damaged, false));

  engine::Log::ClearMemory();
  OneSaveable loaded(dir);
  auto& [b, store] = loaded;
  EXPECT_EQ(b.text, "generation 1");
  EXPECT_TRUE(engine::Log::Contains("存档无法读取"));
  auto aside = FilesWith(dir.path, ".damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), damaged);  // kept untouched

  auto fault = store.TakePendingFault();
  ASSERT_TRUE(fault.has_value());
  EXPECT_TRUE(fault->loadedBackup);
  EXPECT_EQ(fault->setAside, aside);
  EXPECT_FALSE(store.TakePendingFault().has_value());  // told once

  // Saving afterwards writes a new current file and overwrites nothing that was kept.
  b.text = "generation 3";
  ASSERT_TRUE(store.SaveAll());
  EXPECT_EQ(ReadFile(aside[0]), damaged);
  EXPECT_NE(ReadFile(dir.path / "slot0.json.bak").find("generation 1"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedSlot, ::testing::ValuesIn(kDamages), [](const auto& info) {
  std::string n = info.param.name;
  for (char& c : n)
    if (c == ' ' || c == '-') c = '_';
  return n;
});

TEST(DamagedSlot, WithoutAReadableBackupNothingReadableIsOverwritten) {
  TempFolder dir;
  engine::WriteFileAtomic(dir.path / "slot0.json", "garbage", false);
  engine::WriteFileAtomic(dir.path / "slot0.json.bak", "more garbage", false);
  OneSaveable loaded(dir);
  auto& [a, store] = loaded;
  EXPECT_EQ(a.loads, 0);
  auto fault = store.TakePendingFault();
  ASSERT_TRUE(fault.has_value());
  EXPECT_FALSE(fault->loadedBackup);
  EXPECT_EQ(fault->setAside.size(), 2u);
  a.text = "fresh";
  ASSERT_TRUE(store.SaveAll());
  ASSERT_TRUE(store.SaveAll());
  std::vector<std::string> kept;
  for (auto& p : FilesWith(dir.path, ".damaged-")) kept.push_back(ReadFile(p));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"garbage", "more garbage"}));
}

TEST(DamagedSlot, MissingCurrentFileFallsBackToTheBackupQuietly) {
  TempFolder dir;
  SaveGameData d;
  d.entries["A"] = "previous";
  engine::WriteFileAtomic(dir.path / "slot0.json.bak", SaveSlotStore::SerializeSlot(0, d), false);
  OneSaveable loaded(dir);
  auto& [a, store] = loaded;
  EXPECT_EQ(a.text, "previous");
  EXPECT_FALSE(store.hasPendingFault());
}

// --- generations without a record

namespace emptyslot {

// A slot file that is well formed but holds nothing to load: it must not pass for a first run.
const std::pair<const char*, const char*> kNoRecord[] = {
    {"no data", R"({"format":"adcollector-save","version":1,"data":{}})"},
    {"empty text", R"({"format":"adcollector-save","version":1,"data":{"A":""}})"},
    {"blank text", R"({"format":"adcollector-save","version":1,"data":{"A":"   "}})"},
    {"null text", R"({"format":"adcollector-save","version":1,"data":{"A":"null"}})"},
};

TEST(NoRecord, IsSetAsideTheBackupIsLoadedAndTheBackupIsNeverReplacedByIt) {
  for (auto [name, text] : kNoRecord) {
    SCOPED_TRACE(name);
    TempFolder dir;
    SaveGameData good;
    good.entries["A"] = "the good one";
    ASSERT_TRUE(
        engine::WriteFileAtomic(dir.path / "slot0.json.bak", SaveSlotStore::SerializeSlot(0, good), false));
    ASSERT_TRUE(engine::WriteFileAtomic(dir.path / "slot0.json", text, false));
    OneSaveable loaded(dir);
    auto& [a, store] = loaded;
    EXPECT_EQ(a.text, "the good one");
    auto fault = store.TakePendingFault();
    ASSERT_TRUE(fault.has_value());
    EXPECT_TRUE(fault->noRecord);
    EXPECT_TRUE(fault->loadedBackup);
    auto aside = FilesWith(dir.path, ".damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), text);
    // Two saves later the good generation is still there: the empty one never became the backup.
    ASSERT_TRUE(store.SaveAll());
    EXPECT_NE(ReadFile(dir.path / "slot0.json.bak").find("the good one"), std::string::npos);
  }
}

TEST(NoRecord, WithNoBackupEitherTheGameStartsOverAndSaysSo) {
  TempFolder dir;
  ASSERT_TRUE(engine::WriteFileAtomic(dir.path / "slot0.json", kNoRecord[0].second, false));
  OneSaveable loaded(dir);
  auto& [a, store] = loaded;
  EXPECT_EQ(a.loads, 0);
  auto fault = store.TakePendingFault();
  ASSERT_TRUE(fault.has_value());
  EXPECT_TRUE(fault->noRecord);
  EXPECT_FALSE(fault->loadedBackup);
}

TEST(NoRecord, AGenerationWithoutARecordIsNeverWrittenOverOneWithIt) {
  TempFolder dir;
  OneSaveable loaded(dir);
  auto& [a, store] = loaded;
  a.text = "kept";
  ASSERT_TRUE(store.SaveAll());
  ASSERT_TRUE(store.SaveAll());
  // The live state turns into nothing (a saveable saying "null"): neither file changes.
  a.text = "null";
  std::string slot = ReadFile(store.SlotFile(0)), bak = ReadFile(store.BackupFile(0));
  EXPECT_TRUE(store.SaveAll());
  EXPECT_EQ(ReadFile(store.SlotFile(0)), slot);
  EXPECT_EQ(ReadFile(store.BackupFile(0)), bak);
  // A slot file that something else emptied while the game ran goes aside, not over the backup.
  ASSERT_TRUE(engine::WriteFileAtomic(store.SlotFile(0), kNoRecord[0].second, false));
  a.text = "newer";
  ASSERT_TRUE(store.SaveAll());
  EXPECT_EQ(ReadFile(store.BackupFile(0)), bak);
  EXPECT_EQ(FilesWith(dir.path, ".damaged-").size(), 1u);
}

}  // namespace emptyslot

TEST(Store, ASlotFileWithAByteOrderMarkReads) {
  TempFolder dir;
  ASSERT_TRUE(engine::WriteFileAtomic(dir.path / "slot0.json",
                                      "\xEF\xBB\xBF"
                                      R"({"format":"adcollector-save","version":1,"data":{"A":{"x":1}}})",
                                      false));
  OneSaveable loaded(dir);
  auto& [a, store] = loaded;
  EXPECT_EQ(a.text, R"({"x":1})");
  EXPECT_FALSE(store.hasPendingFault());
}

TEST(Store, AFailedSaveIsToldOnceRetriedAndClearedByTheNextGoodOne) {
  TempFolder dir;
  OneSaveable loaded(dir);
  auto& [a, store] = loaded;
  a.text = "one";
  ASSERT_TRUE(store.SaveAll());
  EXPECT_FALSE(store.unsaved());
  a.text = "two";
  engine::SetAtomicWriteFaultForTesting(engine::AtomicWriteFault::MidWrite);
  EXPECT_FALSE(store.SaveAll());
  EXPECT_TRUE(store.unsaved());
  auto told = store.TakeWriteFailureNotice();
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(told->error, ENOSPC);
  engine::SetAtomicWriteFaultForTesting(engine::AtomicWriteFault::Sync);
  EXPECT_FALSE(store.SaveAll());
  EXPECT_FALSE(store.TakeWriteFailureNotice().has_value());  // the same run of failures: once
  EXPECT_TRUE(store.SaveAll());                              // the next save tries again
  EXPECT_FALSE(store.unsaved());
  SaveGameData d;
  ASSERT_TRUE(SaveSlotStore::ParseSlot(ReadFile(store.SlotFile(0)), d, nullptr));
  EXPECT_EQ(d.entries.at("A"), "two");
  engine::SetAtomicWriteFaultForTesting(engine::AtomicWriteFault::Rename);
  EXPECT_FALSE(store.SaveAll());
  EXPECT_TRUE(store.TakeWriteFailureNotice().has_value());  // a new run of failures is told again
}

// Whatever stands in the slot file's place that is not a file of a sane size (a FIFO, which would
// block a plain open for ever, a folder, a file past the bound) is set aside without being read,
// and the backup is loaded.
TEST(Store, WhatIsNotASlotFileIsSetAsideWithoutBlockingAndTheBackupLoads) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* says;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "FIFO"},
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "a folder"},
      {"a file past the bound",
       [](const std::filesystem::path& p) {
         std::ofstream out(p, std::ios::binary);
         out.seekp(std::streamoff(engine::read_limit::kSave));
         out << '}';
       },
       "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    {
      OneSaveable first(dir);
      first.a.text = "the backup";
      ASSERT_TRUE(first.store.SaveAll());
      ASSERT_TRUE(first.store.SaveAll());  // the first generation is now the backup as well
    }
    std::filesystem::remove(dir.path / "slot0.json");
    c.make(dir.path / "slot0.json");
    OneSaveable loaded(dir);
    EXPECT_EQ(loaded.a.text, "the backup");
    auto fault = loaded.store.TakePendingFault();
    ASSERT_TRUE(fault.has_value());
    EXPECT_TRUE(fault->loadedBackup);
    EXPECT_NE(fault->reason.find(c.says), std::string::npos) << fault->reason;
    EXPECT_EQ(FilesWith(dir.path, ".damaged-").size(), 1u);
    // The next save writes a proper file in its place.
    ASSERT_TRUE(loaded.store.SaveAll());
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path / "slot0.json"));
  }
}

}  // namespace
