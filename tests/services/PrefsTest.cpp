#include <sys/stat.h>

#include <set>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "engine/Engine.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StorageSync.h"

using namespace engine;

namespace {

class PrefsTest : public ServicesFixture {
 protected:
  std::filesystem::path file() const { return data() / "prefs.json"; }
  std::vector<std::filesystem::path> FilesInData() const {
    std::vector<std::filesystem::path> out;
    for (auto& e : std::filesystem::directory_iterator(data())) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(PrefsTest, EveryTypeSurvivesARestart) {
  Prefs::SetInt("is_music_mute", 0);
  Prefs::SetInt("negative", -7);
  Prefs::SetFloat("music_Ratio", 0.1f);
  Prefs::SetFloat("whole", 1.0f);
  Prefs::SetString("name", "玩家 \"one\"\n");
  Prefs::SetString("empty", "");
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reload();

  EXPECT_EQ(Prefs::GetInt("is_music_mute", 1), 0);
  EXPECT_EQ(Prefs::GetInt("negative"), -7);
  EXPECT_EQ(Prefs::GetFloat("music_Ratio"), 0.1f);
  // 1.0 must come back as a float, not turn into an int on the way through the file.
  EXPECT_EQ(Prefs::GetFloat("whole", 5.f), 1.0f);
  EXPECT_EQ(Prefs::GetString("name"), "玩家 \"one\"\n");
  EXPECT_TRUE(Prefs::HasKey("empty"));
  EXPECT_EQ(Prefs::GetString("empty", "x"), "");
}

// Where files are kept asynchronously (a page), written preferences count as saved only once the
// storage answers; a failed answer leaves them pending, written again by the next Save().
TEST_F(PrefsTest, AreSavedOnlyOnceTheStorageKeepsThem) {
  std::vector<StorageSynced> waiting;
  SetStorageSyncHookForTesting([&](StorageSynced done) { waiting.push_back(std::move(done)); });
  Prefs::SetInt("volume", 3);
  EXPECT_FALSE(Prefs::Save());  // written, not yet kept
  ASSERT_EQ(waiting.size(), 1u);
  waiting[0](EIO, "the browser's storage did not keep it");
  EXPECT_FALSE(Prefs::Save());  // written again: the failure left them pending
  ASSERT_EQ(waiting.size(), 2u);
  waiting[1](0, {});
  EXPECT_TRUE(Prefs::Save());  // nothing pending any more
  EXPECT_EQ(waiting.size(), 2u);
  SetStorageSyncHookForTesting(nullptr);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("volume"), 3);
}

TEST_F(PrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
  Prefs::SetInt("a", 3);
  Prefs::SetString("s", "12");
  EXPECT_EQ(Prefs::GetFloat("a", 9.f), 9.f);
  EXPECT_EQ(Prefs::GetString("a", "d"), "d");
  EXPECT_EQ(Prefs::GetInt("s", 4), 4);
  Prefs::SetFloat("a", 2.5f);  // a key changes type when set as another
  EXPECT_EQ(Prefs::GetInt("a", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("a"), 2.5f);
}

TEST_F(PrefsTest, HasKeyDeleteKeyAndDeleteAllReachTheFile) {
  Prefs::SetInt("keep", 1);
  Prefs::SetInt("drop", 2);
  EXPECT_TRUE(Prefs::HasKey("drop"));
  Prefs::DeleteKey("drop");
  Prefs::DeleteKey("never-there");
  EXPECT_FALSE(Prefs::HasKey("drop"));
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reload();
  EXPECT_TRUE(Prefs::HasKey("keep"));
  EXPECT_FALSE(Prefs::HasKey("drop"));

  Prefs::DeleteAll();
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("keep"));
}

TEST_F(PrefsTest, NonFiniteFloatIsRefusedAndTheOldValueKept) {
  Prefs::SetFloat("r", 0.5f);
  Prefs::SetFloat("r", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Prefs::GetFloat("r"), 0.5f);
  EXPECT_EQ(CountLog(LogLevel::Warning, "cannot be stored"), 1);
}

TEST_F(PrefsTest, ChangesAreWrittenAtTheEndOfTheFrame) {
  Engine engine(EngineOptions{});
  Prefs::SetInt("coins", 5);
  EXPECT_FALSE(std::filesystem::exists(file()));
  engine.Step();
  ASSERT_TRUE(std::filesystem::exists(file()));
  EXPECT_EQ(nlohmann::json::parse(ReadFile(file()))["ints"]["coins"], 5);
}

TEST_F(PrefsTest, PendingChangesAreWrittenWhenTheEngineShutsDown) {
  {
    Engine engine(EngineOptions{});
    engine.Step();
    Prefs::SetString("last", "before quit");
  }
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetString("last"), "before quit");

  // A second engine gets a hook of its own.
  Engine engine(EngineOptions{});
  Prefs::SetInt("second", 2);
  engine.Step();
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("second"), 2);
}

TEST_F(PrefsTest, AFailedWriteKeepsTheChangeForTheNextWrite) {
  Engine engine(EngineOptions{});
  Prefs::SetInt("a", 1);
  SetAtomicWriteFaultForTesting(AtomicWriteFault::Sync);
  engine.Step();
  EXPECT_FALSE(std::filesystem::exists(file()));
  engine.Step();  // no retry (and no error line) every frame
  EXPECT_EQ(CountLog(LogLevel::Error, "prefs.json"), 1);

  Prefs::SetInt("b", 2);
  engine.Step();
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("a"), 1);
  EXPECT_EQ(Prefs::GetInt("b"), 2);
}

// A number past what a double holds costs only its own key (with a warning), never the file.
TEST_F(PrefsTest, ANumberPastADoubleSkipsItsKeyAndKeepsTheRest) {
  const char* cases[] = {
      R"({"ints":{"a":1,"big":1e400},"floats":{"f":0.5},"strings":{"s":"1e400"}})",
      R"({"ints":{"a":1},"floats":{"f":0.5,"big":-1e400},"strings":{"s":"1e400"}})",
      R"({"ints":{"a":1},"floats":{"f":0.5,"big":[1E+999]},"strings":{"s":"1e400"}})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    for (auto& e : std::filesystem::directory_iterator(data())) std::filesystem::remove_all(e.path());
    Log::ClearMemory();
    WriteFile(file(), text);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_EQ(Prefs::GetFloat("f"), 0.5f);
    EXPECT_EQ(Prefs::GetString("s"), "1e400");
    EXPECT_FALSE(Prefs::HasKey("big"));
    EXPECT_EQ(CountLog(LogLevel::Warning, "\"big\""), 1);
    EXPECT_EQ(FilesInData(), std::vector<std::filesystem::path>{"prefs.json"});
  }
}

// A preferences file that is a folder or a FIFO is refused at once: the game starts with empty
// preferences and leaves it where it is.
TEST_F(PrefsTest, APreferencesFileThatIsNotAFileIsRefusedWithoutBlocking) {
  for (const char* kind : {"folder", "fifo"}) {
    SCOPED_TRACE(kind);
    for (auto& e : std::filesystem::directory_iterator(data())) std::filesystem::remove_all(e.path());
    Log::ClearMemory();
    if (std::string(kind) == "folder")
      std::filesystem::create_directory(file());
    else
      ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(CountLog(LogLevel::Error, "cannot read preferences"), 1);
    EXPECT_TRUE(std::filesystem::exists(file()));
  }
  std::filesystem::remove_all(file());
}

TEST_F(PrefsTest, DamagedFileIsSetAsideAndTheGameStartsEmpty) {
  struct Case {
    const char* what;
    const char* contents;
  };
  const Case cases[] = {
      {"truncated", "{\"ints\": {\"a\": 1"},
      {"not an object", "[1, 2]"},
      {"section of the wrong kind", "{\"ints\": 5}"},
      {"binary noise", "\x01\x02\xff\xfe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& e : std::filesystem::directory_iterator(data())) std::filesystem::remove(e.path());
    Log::ClearMemory();
    WriteFile(file(), c.contents);
    Prefs::Reload();

    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(CountLog(LogLevel::Error, "is damaged"), 1);
    auto names = FilesInData();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].string().rfind("prefs.json.damaged-", 0), 0u) << names[0];
    EXPECT_EQ(ReadFile(data() / names[0]), c.contents);  // nothing of the player's is lost

    Prefs::SetInt("a", 2);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("a"), 2);
  }
}

TEST_F(PrefsTest, WrongEntriesAreSkippedAndTheRestKept) {
  // Numbers past what the value's type holds read as the default, never wrapped or infinite.
  WriteFile(file(), R"({"ints": {"good": 1, "big": 99999999999, "text": "x", "past64": 18446744073709551614,
                                 "low": -2147483649, "top": 2147483647},
                        "floats": {"effect_Ratio": 1e300, "tiny": -1e39, "fine": 0.5},
                        "strings": {"s": 3}})");
  EXPECT_EQ(Prefs::GetInt("good"), 1);
  EXPECT_EQ(Prefs::GetInt("top"), 2147483647);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("fine"), 0.5f);
  for (const char* gone : {"big", "past64", "low", "effect_Ratio", "tiny", "s"})
    EXPECT_FALSE(Prefs::HasKey(gone)) << gone;
  EXPECT_EQ(Prefs::GetInt("past64", 7), 7);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("effect_Ratio", 1.f), 1.f);
  EXPECT_EQ(CountLog(LogLevel::Warning, "ignored"), 7);
  // What is written back holds no null where a number was.
  Prefs::SetInt("good", 2);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(ReadFile(file()).find("null"), std::string::npos);
  EXPECT_EQ(CountLog(LogLevel::Error, "damaged"), 0);
}

// --- atomic writes

class AtomicFileTest : public ServicesFixture {};

TEST_F(AtomicFileTest, AFailureAtAnyStepLeavesTheOldFile) {
  struct Case {
    AtomicWriteFault fault;
    bool leavesTemporary;  // only a crash leaves its temporary file behind
  };
  const Case cases[] = {{AtomicWriteFault::Open, false},
                        {AtomicWriteFault::MidWrite, false},
                        {AtomicWriteFault::Sync, false},
                        {AtomicWriteFault::Rename, false},
                        {AtomicWriteFault::CrashBeforeRename, true}};
  auto target = data() / "slot" / "save.dat";
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.fault));
    std::filesystem::remove_all(data() / "slot");
    ASSERT_TRUE(WriteFileAtomic(target, "old contents", false));
    Log::ClearMemory();

    SetAtomicWriteFaultForTesting(c.fault);
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(target, std::string(4096, 'n'), false, &error));
    EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    EXPECT_EQ(CountLog(LogLevel::Error, target.string()), 1);
    EXPECT_EQ(ReadFile(target), "old contents");
    size_t files = std::distance(std::filesystem::directory_iterator(data() / "slot"), {});
    EXPECT_EQ(files, c.leavesTemporary ? 2u : 1u);

    // The next write succeeds whatever the last one left behind.
    ASSERT_TRUE(WriteFileAtomic(target, "new contents", false));
    EXPECT_EQ(ReadFile(target), "new contents");
  }
}

TEST_F(AtomicFileTest, BackupHoldsThePreviousContents) {
  auto target = data() / "save.dat";
  ASSERT_TRUE(WriteFileAtomic(target, "first", true));
  EXPECT_FALSE(std::filesystem::exists(data() / "save.dat.bak"));
  ASSERT_TRUE(WriteFileAtomic(target, "second", true));
  ASSERT_TRUE(WriteFileAtomic(target, "third", true));
  EXPECT_EQ(ReadFile(target), "third");
  EXPECT_EQ(ReadFile(data() / "save.dat.bak"), "second");
}

TEST_F(AtomicFileTest, UnwritableFolderIsAClearError) {
  WriteFile(data() / "blocker", "a file where a folder should be");
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(data() / "blocker" / "prefs.json", "x", false, &error));
  EXPECT_NE(error.find("blocker"), std::string::npos) << error;
}

// A damaged file is set aside under a name no earlier one holds, so no set-aside copy is ever
// replaced, however many come in one second.
TEST_F(AtomicFileTest, DamagedNamesNeverReplaceAnEarlierOne) {
  const auto file = data() / "slot0.json";
  std::set<std::string> names;
  for (int i = 0; i < 4; ++i) {
    const auto aside = DamagedName(file);
    EXPECT_EQ(aside.parent_path(), data());
    EXPECT_EQ(aside.filename().string().rfind("slot0.json.damaged-", 0), 0u) << aside;
    EXPECT_FALSE(std::filesystem::exists(aside)) << aside;
    EXPECT_TRUE(names.insert(aside.filename().string()).second) << aside;
    WriteFile(aside, "set aside");
  }
}

}  // namespace
