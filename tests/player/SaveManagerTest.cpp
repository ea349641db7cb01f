#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "game/player/LocalData.h"
#include "game/player/PlayerJson.h"
#include "game/player/SaveManager.h"

using namespace game;
using saveslot::SaveSlotStore;

namespace {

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
    folder = mkdtemp(pattern.data());
    SaveSlotStore::SetInstance(std::make_unique<SaveSlotStore>(SaveSlotStore::Options{folder}));
    LocalData::playerData.reset();
    engine::Log::ClearMemory();
    manager.Awake();
  }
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

  EXPECT_TRUE(manager.OnLoad("null"));
  EXPECT_EQ(LocalData::playerData->ExpCur, 0);
  EXPECT_EQ(LocalData::playerData->id.size(), 36u);
}

TEST_F(SaveManagerTest, AnUnreadableTextKeepsThePreviousRecord) {
  ASSERT_TRUE(manager.OnLoad(R"({"ExpCur":5})"));
  PlayerData* before = LocalData::playerData.get();
  EXPECT_FALSE(manager.OnLoad(R"({"ExpCur":"five"})"));
  EXPECT_EQ(LocalData::playerData.get(), before);
  EXPECT_EQ(LocalData::playerData->ExpCur, 5);
}

TEST_F(SaveManagerTest, SaveWritesTheLiveRecordToSlotZero) {
  SaveSlotStore::Instance().LoadActiveSlot();
  LocalData::playerData = std::make_unique<PlayerData>();
  LocalData::playerData->ExpCur = 42;
  manager.Save();
  EXPECT_TRUE(Logged(engine::LogLevel::Debug, "调用了!保存!!!"));
  saveslot::SaveGameData data;
  ASSERT_TRUE(SaveSlotStore::ParseSlot(engine::ReadFileBytes(folder / "slot0.json").value_or(""), data, nullptr));
  EXPECT_EQ(data.entries.at(SaveManager::kSaveId), PlayerDataToJson(*LocalData::playerData));
}

TEST_F(SaveManagerTest, ADamagedRecordIsSetAsideTheBackupLoadedAndThePlayerToldOnce) {
  SaveSlotStore& store = SaveSlotStore::Instance();
  store.LoadActiveSlot();
  LocalData::playerData = std::make_unique<PlayerData>();
  LocalData::playerData->ExpCur = 1;
  ASSERT_TRUE(store.SaveAll());
  LocalData::playerData->ExpCur = 2;
  ASSERT_TRUE(store.SaveAll());
  // The newest record text is broken inside an intact slot file.
  saveslot::SaveGameData broken;
  broken.entries[SaveManager::kSaveId] = R"({"ExpCur":)";
  ASSERT_TRUE(engine::WriteFileAtomic(folder / "slot0.json", SaveSlotStore::SerializeSlot(0, broken), false));

  LocalData::playerData.reset();
  store.LoadActiveSlot();
  ASSERT_NE(LocalData::playerData, nullptr);
  EXPECT_EQ(LocalData::playerData->ExpCur, 1);
  std::optional<SaveNotice> notice = SaveManager::TakeDamagedSaveNotice();
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(notice->title, "存档提示");
  EXPECT_NE(notice->content.find("已为你载入上一次保存的进度"), std::string::npos);
  EXPECT_NE(notice->content.find("slot0.json.damaged-"), std::string::npos) << notice->content;
  EXPECT_FALSE(SaveManager::TakeDamagedSaveNotice().has_value());
}

}  // namespace
