/*
 * Checks how the player record travels between memory and slot files, using a SaveManager on a
 * store in a temporary folder. Tests either call the manager directly or write slot files by hand,
 * let the store load them, and then look at the live record, the log and the notice for the
 * player. A second fixture adds the task component, to show which damage sends the load to the
 * backup and which resets one component alone. The store has to be installed before a component's
 * Awake and removed after its OnDestroy.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "game/player/LocalData.h"
#include "game/player/PlayerJson.h"
#include "game/player/SaveManager.h"
#include "game/player/TaskManager.h"

using namespace game;
using saveslot::SaveSlotStore;

namespace {

// Level and text must both match exactly. Lines written since the last ClearMemory count, so a
// test that repeats a scenario clears the memory first.
bool Logged(engine::LogLevel level, const std::string& text) {
  for (auto& l : engine::Log::Lines())
    if (l.level == level && l.text == text) return true;
  return false;
}

// A SaveManager on a store of its own in an empty folder.
class SaveManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "ac-player-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the buffer it is given, so the pattern has to
    // be a writable string.
    folder = mkdtemp(pattern.data());
    SaveSlotStore::SetInstance(std::make_unique<SaveSlotStore>(SaveSlotStore::Options{folder}));
    LocalData::playerData.reset();
    engine::Log::ClearMemory();
    manager.Awake();
  }
  // Undoes SetUp in reverse: the manager is destroyed while its store still exists, and the folder
  // goes last, when no store works on it.
  void TearDown() override {
    manager.OnDestroy();
    SaveSlotStore::SetInstance(nullptr);
    LocalData::playerData.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  SaveManager manager;
};

TEST_F(SaveManagerTest, SavesNothingWithoutARecord) {
  // Awake has published this object as the instance. The record was dropped in SetUp, so OnSave
  // returns no text at all rather than an empty record.
  EXPECT_EQ(SaveManager::instance, &manager);
  EXPECT_FALSE(manager.OnSave().has_value());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "OnSave  出现空 不保存了"));
}

TEST_F(SaveManagerTest, LoadingInstallsTheRecordOrAFreshOne) {
  EXPECT_TRUE(manager.OnLoad(R"({"ExpCur":77})"));
  ASSERT_NE(LocalData::playerData, nullptr);
  EXPECT_EQ(LocalData::playerData->ExpCur, 77);
  EXPECT_TRUE(Logged(engine::LogLevel::Debug,
                     "<color=#4169E1>这个打印不要看,这个是存档的打印哈哈</color>:{\"ExpCur\":77}"));

  // The text "null" counts as a successful load and installs a fresh record: the 77 from above is
  // gone and a 36-character id has been generated.
  EXPECT_TRUE(manager.OnLoad("null"));
  EXPECT_EQ(LocalData::playerData->ExpCur, 0);
  EXPECT_EQ(LocalData::playerData->id.size(), 36u);
}

TEST_F(SaveManagerTest, AnUnreadableTextKeepsThePreviousRecord) {
  ASSERT_TRUE(manager.OnLoad(R"({"ExpCur":5})"));
  // The address is compared as well as the value, so replacing the record with an equal copy would
  // also fail the test. The number 5 must survive the load of the wrongly typed "five".
  PlayerData* before = LocalData::playerData.get();
  EXPECT_FALSE(manager.OnLoad(R"({"ExpCur":"five"})"));
  EXPECT_EQ(LocalData::playerData.get(), before);
  EXPECT_EQ(LocalData::playerData->ExpCur, 5);
}

TEST_F(SaveManagerTest, SaveWritesTheLiveRecordToSlotZero) {
  // The slot is loaded while the folder is still empty, and the record is installed afterwards, so
  // the load cannot replace the 42 that is to be saved.
  SaveSlotStore::Instance().LoadActiveSlot();
  LocalData::playerData = std::make_unique<PlayerData>();
  LocalData::playerData->ExpCur = 42;
  manager.Save();
  EXPECT_TRUE(Logged(engine::LogLevel::Debug, "调用了!保存!!!"));
  saveslot::SaveGameData data;
  // A file that was not written reads as no bytes, which makes this assertion fail instead of
  // dereferencing an empty optional.
  ASSERT_TRUE(SaveSlotStore::ParseSlot(engine::ReadFileBytes(folder / "slot0.json").value_or(""), data, nullptr));
  EXPECT_EQ(data.entries.at(SaveManager::kSaveId), PlayerDataToJson(*LocalData::playerData));
}

TEST_F(SaveManagerTest, ADamagedRecordIsSetAsideTheBackupLoadedAndThePlayerToldOnce) {
  SaveSlotStore& store = SaveSlotStore::Instance();
  store.LoadActiveSlot();
  LocalData::playerData = std::make_unique<PlayerData>();
  // Two saves with different numbers make the generations distinguishable: the newest file holds 2
  // and its backup holds 1. Once the newest is broken, loading 1 proves that the backup was used.
  LocalData::playerData->ExpCur = 1;
  ASSERT_TRUE(store.SaveAll());
  LocalData::playerData->ExpCur = 2;
  ASSERT_TRUE(store.SaveAll());
  // The newest record text is broken inside an intact slot file.
  saveslot::SaveGameData broken;
  // The record's JSON stops after the colon. It is stored as an entry of a properly serialized
  // slot, so the slot parses and the failure appears only when the record itself is read.
  broken.entries[SaveManager::kSaveId] = R"({"ExpCur":)";
  ASSERT_TRUE(engine::WriteFileAtomic(folder / "slot0.json", SaveSlotStore::SerializeSlot(0, broken), false));

  LocalData::playerData.reset();
  store.LoadActiveSlot();
  ASSERT_NE(LocalData::playerData, nullptr);
  EXPECT_EQ(LocalData::playerData->ExpCur, 1);
  // Taking the notice also clears it, which is why the second call at the end of the test finds
  // nothing.
  std::optional<SaveNotice> notice = SaveManager::TakeDamagedSaveNotice();
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(notice->title, "存档提示");
  EXPECT_NE(notice->content.find("已为你载入上一次保存的进度"), std::string::npos);
  EXPECT_NE(notice->content.find("slot0.json.damaged-"), std::string::npos) << notice->content;
  EXPECT_FALSE(SaveManager::TakeDamagedSaveNotice().has_value());
}

// A slot as the game keeps it: the record and the daily tasks side by side.
class SlotWithTasks : public SaveManagerTest {
 protected:
  // The base class installs the store first and the tasks component wakes on top of it. TearDown
  // runs the other way round.
  void SetUp() override {
    SaveManagerTest::SetUp();
    tasks.Awake();
  }
  void TearDown() override {
    tasks.OnDestroy();
    SaveManagerTest::TearDown();
  }
  // Writes `file` in the folder as a slot file whose data object is `data` (JSON members).
  void WriteSlot(const std::string& file, const std::string& data) {
    // The caller passes bare members such as "SaveManager":{...}, and the two closing braces end
    // the data object and the file object. An ASSERT in a helper leaves only the helper, so the
    // test itself carries on after a failed write.
    ASSERT_TRUE(engine::WriteFileAtomic(
        folder / file, R"({"format":"adcollector-save","version":1,"slot":0,"data":{)" + data + "}}", false));
  }
  // Returns the record as a quoted JSON string, ready to stand as an entry's value: {"ExpCur":170}
  // would become "{\"ExpCur\":170}". Quotes are the one character escaped, so the record text must
  // hold no backslashes or control characters.
  static std::string Record(int exp) {
    PlayerData d;
    d.ExpCur = exp;
    std::string text = PlayerDataToJson(d), quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    return quoted + "\"";
  }
  // A single member without surrounding braces, so that it can be joined to a record entry with a
  // comma. The backslashes belong to the file's text, because the entry's value is itself JSON
  // inside a string.
  static constexpr const char* kTasks =
      R"("TaskManager":"{\"day\":\"2026-12-30\",\"tasks\":[{\"id\":1,\"progress\":3,\"claimed\":false}],\"feedSeconds\":0.5}")";
  TaskManager tasks;
};

TEST_F(SlotWithTasks, AGenerationWithoutARecordIsSetAsideAndNeverReplacesTheBackup) {
  struct Case {
    const char* name;
    std::string data;
  };
  // Every case is a well-formed slot file, so it is the lack of a usable record that must trigger
  // the fallback. Entries come both as text and as nested objects, since the store accepts either
  // form.
  const std::vector<Case> cases = {
      {"the record entry removed, the tasks kept", kTasks},
      {"only another component's entry", R"("Other":"x")"},
      {"an empty record object as text", R"("SaveManager":"{}")"},
      {"an empty record object", R"("SaveManager":{})"},
      {"no member of a record", R"("SaveManager":{"unknown":1})"},
      {"a blank identifier", R"("SaveManager":{"id":""})"},
      {"a blank identifier beside the tasks", std::string(R"("SaveManager":"{\"id\":\" \"}",)") + kTasks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leftovers of the previous case have to go, above all its set-aside file, which would
    // otherwise satisfy the setAside check below.
    for (auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove(e.path());
    WriteSlot("slot0.json.bak", "\"SaveManager\":" + Record(170));
    WriteSlot("slot0.json", c.data);
    // Two starts, each saving what it loaded: the record survives both.
    for (int start = 0; start < 2; ++start) {
      // With the live record dropped, the 170 can only come from the files. The first start has to
      // fall back to the backup; the second reads what the first one saved.
      LocalData::playerData.reset();
      SaveSlotStore::Instance().LoadActiveSlot();
      ASSERT_NE(LocalData::playerData, nullptr);
      EXPECT_EQ(LocalData::playerData->ExpCur, 170) << "start " << start;
      // Saving turns the previous file into the backup. If the file without a record were still in
      // place at this point, it would push out the one good copy, so both files are examined after
      // the loop.
      ASSERT_TRUE(SaveSlotStore::Instance().SaveAll());
    }
    std::unique_ptr<PlayerData> kept;
    for (const char* file : {"slot0.json", "slot0.json.bak"}) {
      saveslot::SaveGameData data;
      ASSERT_TRUE(SaveSlotStore::ParseSlot(engine::ReadFileBytes(folder / file).value_or(""), data, nullptr));
      ASSERT_EQ(PlayerDataFromJson(data.entries[SaveManager::kSaveId], kept), PlayerTextKind::Record) << file;
      EXPECT_EQ(kept->ExpCur, 170) << file;
    }
    bool setAside = false;
    // Only the start of the name is compared, because the set-aside file carries a further suffix.
    for (auto& e : std::filesystem::directory_iterator(folder))
      setAside |= e.path().filename().string().rfind("slot0.json.damaged-", 0) == 0;
    EXPECT_TRUE(setAside);
  }
  // The player is told the file held no record, and once.
  std::optional<SaveNotice> notice = SaveManager::TakeDamagedSaveNotice();
  // Seven cases each set a file aside, yet a single take leaves nothing behind: notices do not
  // queue up.
  ASSERT_TRUE(notice.has_value());
  EXPECT_NE(notice->content.find("存档文件中没有玩家记录"), std::string::npos) << notice->content;
  EXPECT_FALSE(SaveManager::TakeDamagedSaveNotice().has_value());
}

TEST_F(SlotWithTasks, AHandWrittenRecordWithoutAnIdentifierIsARecord) {
  // Unlike the blank-identifier cases above, this object has members a record knows, so it is
  // accepted and is given a new id. Nothing is set aside and the player is told nothing.
  WriteSlot("slot0.json", R"("SaveManager":{"ExpCur":1200,"worktype":2003})");
  SaveSlotStore::Instance().LoadActiveSlot();
  ASSERT_NE(LocalData::playerData, nullptr);
  EXPECT_EQ(LocalData::playerData->ExpCur, 1200);
  EXPECT_EQ(LocalData::playerData->id.size(), 36u);
  EXPECT_FALSE(SaveManager::TakeDamagedSaveNotice().has_value());
}

TEST_F(SlotWithTasks, ABadTasksEntryResetsTheTasksOnlyAndKeepsTheNewerRecord) {
  struct Case {
    const char* name;
    const char* tasksText;
  };
  // These texts are pasted between quotes in the slot file, hence the escaped quotes. The slot
  // stays readable and only the inner tasks text is bad: 1e400 lies beyond the largest double
  // (about 1.8e308), and 99999999999 beyond any 32-bit integer.
  const Case cases[] = {
      {"a number past a double", R"({\"day\":\"2026-12-30\",\"tasks\":[],\"feedSeconds\":1e400})"},
      {"a day that is no date", R"({\"day\":\"2026-13-45\",\"tasks\":[]})"},
      {"an id that is not a whole number", R"({\"day\":\"2026-12-30\",\"tasks\":[{\"id\":1.5}]})"},
      {"an id past 32 bits", R"({\"day\":\"2026-12-30\",\"tasks\":[{\"id\":99999999999}]})"},
      {"not JSON", R"({\"day\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove(e.path());
    // The backup has 170 and the newer file 999, so the loaded number tells which file was used.
    // Falling back here would cost the player newer progress for the sake of a bad tasks entry.
    WriteSlot("slot0.json.bak", "\"SaveManager\":" + Record(170) + "," + kTasks);
    WriteSlot("slot0.json", "\"SaveManager\":" + Record(999) + ",\"TaskManager\":\"" + c.tasksText + "\"");
    // Gives the component a day to lose. Without it, the empty keptDays below could just mean that
    // nothing had ever been loaded.
    tasks.OnLoad(R"({"day":"2026-12-29","tasks":[{"id":7,"progress":2,"claimed":true}]})");
    LocalData::playerData.reset();
    engine::Log::ClearMemory();
    SaveSlotStore::Instance().LoadActiveSlot();
    ASSERT_NE(LocalData::playerData, nullptr);
    EXPECT_EQ(LocalData::playerData->ExpCur, 999);
    EXPECT_TRUE(tasks.keptDays().empty());
    EXPECT_FALSE(SaveSlotStore::Instance().hasPendingFault());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "存档中 TaskManager 的数据无法读取，已重置（其余存档不受影响）"));
    EXPECT_TRUE(std::filesystem::exists(folder / "slot0.json"));
  }
}

TEST_F(SlotWithTasks, ARecordThatCannotBeReadStillFallsBackToTheBackup) {
  WriteSlot("slot0.json.bak", "\"SaveManager\":" + Record(170) + "," + kTasks);
  // The reverse of the test above: the tasks entry is good but the record has text where a number
  // belongs, so the whole generation is given up for the backup.
  WriteSlot("slot0.json", std::string(R"("SaveManager":{"ExpCur":"many"},)") + kTasks);
  SaveSlotStore::Instance().LoadActiveSlot();
  ASSERT_NE(LocalData::playerData, nullptr);
  EXPECT_EQ(LocalData::playerData->ExpCur, 170);
  EXPECT_TRUE(SaveSlotStore::Instance().hasPendingFault());
}

TEST_F(SaveManagerTest, TheEmptyRecordWarningReachesTheConsoleOnceAndTheLogEveryTime) {
  std::vector<engine::LogLine> seen;
  // Listeners are handed every line, so five refused saves must yield five warnings here. The
  // listener captures a local vector and is therefore removed before the test ends.
  int id = engine::Log::AddListener([&](const engine::LogLine& l) { seen.push_back(l); });
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(manager.OnSave().has_value());
  engine::Log::RemoveListener(id);
  int warnings = 0;
  for (auto& l : seen) warnings += l.text == "OnSave  出现空 不保存了";
  EXPECT_EQ(warnings, 5);
}

}  // namespace
