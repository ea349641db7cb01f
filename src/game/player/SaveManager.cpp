#include "game/player/SaveManager.h"

#include "engine/Log.h"
#include "game/player/LocalData.h"
#include "game/player/PlayerJson.h"

namespace game {

SaveManager* SaveManager::instance = nullptr;

void SaveManager::Awake() {
  instance = this;
  LocalData::LoadSettings();
  saveslot::SaveSlotStore::Instance().Register(kSaveId, this);
}

void SaveManager::OnDestroy() {
  saveslot::SaveSlotStore::Instance().Unregister(this);
  if (instance == this) instance = nullptr;
}

std::optional<std::string> SaveManager::OnSave() {
  if (!LocalData::playerData) {
    engine::Log::Warning("OnSave  出现空 不保存了");
    return std::nullopt;
  }
  return PlayerDataToJson(*LocalData::playerData);
}

bool SaveManager::OnLoad(const std::string& data) {
  engine::Log::Debug("<color=#4169E1>这个打印不要看,这个是存档的打印哈哈</color>:" + data);
  std::unique_ptr<PlayerData> record;
  std::string error;
  switch (PlayerDataFromJson(data, record, &error)) {
    case PlayerTextKind::Record: LocalData::playerData = std::move(record); return true;
    case PlayerTextKind::Nothing: LocalData::playerData = std::make_unique<PlayerData>(); return true;
    case PlayerTextKind::Invalid: break;
  }
  engine::Log::Error("玩家存档无法读取: " + error);
  return false;
}

void SaveManager::Save() {
  engine::Log::Debug("调用了!保存!!!");
  saveslot::SaveSlotStore::Instance().SelectSlot(0, true, nullptr, true, true);
}

std::optional<SaveNotice> SaveManager::TakeDamagedSaveNotice() {
  std::optional<saveslot::SaveSlotStore::Fault> fault = saveslot::SaveSlotStore::Instance().TakePendingFault();
  if (!fault) return std::nullopt;
  std::string aside = fault->setAside.empty() ? fault->file.filename().string() : fault->setAside.front().filename().string();
  SaveNotice notice;
  notice.title = "存档提示";
  if (fault->loadedBackup)
    notice.content = "存档文件损坏，无法读取。\n已为你载入上一次保存的进度。\n损坏的文件已另存为 " + aside;
  else
    notice.content = "存档文件损坏，无法读取，也没有可用的备份。\n损坏的文件已另存为 " + aside + "\n将从新的存档开始。";
  return notice;
}

}  // namespace game
