#include "game/player/SaveManager.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/Log.h"
#include "game/core/MessageData.h"
#include "game/core/Services.h"
#include "game/core/UIManager.h"
#include "game/player/LocalData.h"
#include "game/player/PlayerJson.h"

namespace game {

SaveManager* SaveManager::instance = nullptr;

void SaveManager::Awake() {
  instance = this;
  LocalData::LoadSettings();
  // The record is what a slot keeps: a generation whose record does not read back as one is no save.
  saveslot::SaveSlotStore::Instance().SetRecord(kSaveId, [](const std::string& text, std::string* why) {
    return HoldsPlayerRecord(text, why);
  });
  saveslot::SaveSlotStore::Instance().Register(kSaveId, this);
}

void SaveManager::OnDestroy() {
  saveslot::SaveSlotStore::Instance().Unregister(this);
  if (instance == this) instance = nullptr;
}

std::optional<std::string> SaveManager::OnSave() {
  if (!LocalData::playerData) {
    // Every autosave before the game is entered meets no record: the log keeps each one, the
    // console shows it once a run.
    static std::atomic<bool> shown{false};
    if (!shown.exchange(true))
      engine::Log::Warning("OnSave  出现空 不保存了");
    else
      engine::Log::WarningOffConsole("OnSave  出现空 不保存了");
    return std::nullopt;
  }
  return PlayerDataToJson(*LocalData::playerData);
}

bool SaveManager::OnLoad(const std::string& data) {
  engine::Log::Debug("<color=#4169E1>这个打印不要看,这个是存档的打印哈哈</color>:" + data);
  std::unique_ptr<PlayerData> record;
  std::string error;
  switch (PlayerDataFromJson(data, record, &error)) {
    case PlayerTextKind::Record:
      LocalData::playerData = std::move(record);
      return true;
    case PlayerTextKind::Nothing:
      LocalData::playerData = std::make_unique<PlayerData>();
      return true;
    case PlayerTextKind::Invalid:
      break;
  }
  engine::Log::Error("玩家存档无法读取: " + error);
  return false;
}

void SaveManager::Save() {
  engine::Log::Debug("调用了!保存!!!");
  saveslot::SaveSlotStore::Instance().SelectSlot(0, true, nullptr, true, true);
}

namespace {

std::string JoinNames(const std::vector<std::filesystem::path>& files) {
  std::string out;
  for (auto& f : files) out += (out.empty() ? "" : "、") + f.filename().string();
  return out;
}

// Why a save failed, as a player can act on it.
std::string FailureReason(const saveslot::SaveSlotStore::WriteFailure& failure) {
  switch (failure.error) {
    case ENOSPC:
    case EDQUOT:
      return "磁盘空间不足。";
    case EROFS:
    case EACCES:
    case EPERM:
      return "存档文件夹不可写入。";
    case EIO:
      return "读写磁盘时出错。";
    case 0:
      return "存档文件夹中有无法读取的存档，为保护它不会覆盖。";
    default:
      return "写入存档文件时出错（" + std::string(std::strerror(failure.error)) + "）。";
  }
}

}  // namespace

std::optional<SaveNotice> SaveManager::TakeDamagedSaveNotice() {
  std::optional<saveslot::SaveSlotStore::Fault> fault =
      saveslot::SaveSlotStore::Instance().TakePendingFault();
  if (!fault) return std::nullopt;
  SaveNotice notice;
  notice.title = "存档提示";
  notice.content = fault->noRecord ? "存档文件中没有玩家记录。" : "存档文件损坏，无法读取。";
  notice.content +=
      fault->loadedBackup ? "\n已为你载入上一次保存的进度。" : "\n也没有可用的备份，将从新的存档开始。";
  if (!fault->setAside.empty()) notice.content += "\n原文件已另存为 " + JoinNames(fault->setAside);
  for (auto& [file, why] : fault->notMoved) {
    notice.content += "\n";
    notice.content += file.filename().string() + " 无法移开（" + why + "），游戏不会覆盖它，进度暂时无法保存。";
  }
  return notice;
}

std::optional<SaveNotice> SaveManager::TakeSaveFailureNotice() {
  auto failure = saveslot::SaveSlotStore::Instance().TakeWriteFailureNotice();
  if (!failure) return std::nullopt;
  SaveNotice notice;
  notice.title = "无法保存进度";
  notice.content = FailureReason(*failure) + "\n磁盘上已有的存档不受影响。\n游戏会在下次保存时重试。";
  return notice;
}

void SaveManager::Update() {
  // A failed save is told once, as soon as a frame can show it; the store retries at the next save.
  if (!Service<UIManager>()) return;
  if (auto notice = TakeSaveFailureNotice()) {
    engine::Log::Warning(notice->title + ": " + notice->content);
    auto data = std::make_shared<MessageData>();
    data->title = notice->title;
    data->Content = notice->content;
    data->ishasRightButton = true;
    Service<UIManager>()->OpenUI(EnumUIType::MessagePanel, data);
  }
}

}  // namespace game
