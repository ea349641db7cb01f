#include "sdk/saveslot/SaveSlotStore.h"

#include <ctime>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/settings/Settings.h"
#include "engine/prefs/AtomicFile.h"
#include "sdk/saveslot/Json.h"

namespace saveslot {
namespace {

constexpr std::string_view kFormat = "adcollector-save";
constexpr int32_t kVersion = 1;

std::unique_ptr<SaveSlotStore>& InstanceSlot() {
  static std::unique_ptr<SaveSlotStore> store;
  return store;
}

std::string LocalStamp(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, format, &local);
  return buf;
}

bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(p, ec);
}

}  // namespace

SaveSlotStore::SaveSlotStore(Options options) : options_(std::move(options)), slot_(options_.slot) {}

SaveSlotStore& SaveSlotStore::Instance() {
  auto& store = InstanceSlot();
  if (!store) store = std::make_unique<SaveSlotStore>(OptionsFromSettings(DefaultFolder()));
  return *store;
}

SaveSlotStore::Options SaveSlotStore::OptionsFromSettings(std::filesystem::path folder) {
  Options o;
  o.folder = std::move(folder);
  o.autoSaveInterval = engine::Settings::GetFloat(settings::kAutoSaveInterval, settings::kAutoSaveIntervalSeconds);
  o.saveOnQuit = engine::Settings::GetBool(settings::kSaveOnQuitSetting, settings::kSaveOnQuit);
  o.saveOnFocusLoss = engine::Settings::GetBool(settings::kSaveOnFocusLossSetting, settings::kSaveOnFocusLoss);
  return o;
}

void SaveSlotStore::SetInstance(std::unique_ptr<SaveSlotStore> store) { InstanceSlot() = std::move(store); }

std::filesystem::path SaveSlotStore::DefaultFolder() { return engine::Paths::DataDir() / "saves"; }

std::filesystem::path SaveSlotStore::SlotFile(int slot) const {
  return options_.folder / ("slot" + std::to_string(slot) + ".json");
}

std::filesystem::path SaveSlotStore::BackupFile(int slot) const {
  std::filesystem::path p = SlotFile(slot);
  p += ".bak";
  return p;
}

// --- saveables

void SaveSlotStore::Register(const std::string& stableId, ISaveable* saveable) {
  Unregister(saveable);
  saveables_.push_back({stableId, saveable});
  if (!loaded_) return;
  auto it = data_.entries.find(stableId);
  if (it != data_.entries.end() && !saveable->OnLoad(it->second))
    engine::Log::Error("存档中 " + stableId + " 的数据无法读取，保留其当前状态");
}

void SaveSlotStore::Unregister(ISaveable* saveable) {
  std::erase_if(saveables_, [&](const Entry& e) { return e.saveable == saveable; });
}

// --- loading

bool SaveSlotStore::ReadSlotFile(const std::filesystem::path& file, SaveGameData& out, std::string* error) const {
  std::optional<std::string> text = engine::ReadFileBytes(file, error);
  if (!text) return false;
  return ParseSlot(*text, out, error);
}

bool SaveSlotStore::Deliver(const SaveGameData& data, std::string* failedId) {
  // A copy: a saveable may register or unregister others while loading.
  std::vector<Entry> saveables = saveables_;
  for (const Entry& e : saveables) {
    auto it = data.entries.find(e.id);
    if (it == data.entries.end()) continue;
    if (!e.saveable->OnLoad(it->second)) {
      if (failedId) *failedId = e.id;
      return false;
    }
  }
  return true;
}

std::filesystem::path SaveSlotStore::SetAside(const std::filesystem::path& file) const {
  std::filesystem::path base = file;
  base += ".damaged-" + LocalStamp("%Y%m%d-%H%M%S");
  std::filesystem::path target = base;
  for (int n = 2; Exists(target); ++n) {
    target = base;
    target += "-" + std::to_string(n);
  }
  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  if (ec) {
    engine::Log::Error("无法移开损坏的存档 " + file.string() + ": " + ec.message());
    return {};
  }
  return target;
}

void SaveSlotStore::RemoveStaleTemporaries(const std::filesystem::path& slotFile) const {
  const std::string tempPrefix = "." + slotFile.filename().string() + ".tmp-";
  const std::string backupTemp = slotFile.filename().string() + ".bak.tmp";
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(options_.folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(tempPrefix, 0) == 0 || name == backupTemp) std::filesystem::remove(it->path(), ec);
  }
}

void SaveSlotStore::Report(Fault fault) {
  fault_ = fault;
  if (faultListener_) faultListener_(*fault_);
}

void SaveSlotStore::LoadSlot(int slot) {
  slot_ = slot;
  loaded_ = true;
  writeBlocked_ = false;
  data_ = {};
  const std::filesystem::path current = SlotFile(slot), backup = BackupFile(slot);
  RemoveStaleTemporaries(current);
  const bool haveCurrent = Exists(current), haveBackup = Exists(backup);
  if (!haveCurrent && !haveBackup) return;  // a first run

  SaveGameData data;
  std::string error, failed;
  if (haveCurrent) {
    if (ReadSlotFile(current, data, &error)) {
      if (Deliver(data, &failed)) {
        data_ = std::move(data);
        return;
      }
      error = "the text of \"" + failed + "\" cannot be read";
    }
  } else {
    error = "the slot file is missing";
  }

  // The current generation is unreadable (or gone): keep it aside and fall back to the backup.
  Fault fault;
  fault.file = current;
  fault.reason = error;
  if (haveCurrent) {
    std::filesystem::path aside = SetAside(current);
    if (aside.empty()) writeBlocked_ = true;
    else fault.setAside.push_back(aside);
    engine::Log::Error("存档无法读取: " + current.string() + " (" + error + ")，已另存为 " + aside.string());
  }
  if (haveBackup) {
    SaveGameData previous;
    std::string backupError;
    failed.clear();
    if (ReadSlotFile(backup, previous, &backupError) && Deliver(previous, &failed)) {
      data_ = std::move(previous);
      fault.loadedBackup = true;
      engine::Log::Error("已载入上一次的存档 " + backup.string());
    } else {
      if (backupError.empty()) backupError = "the text of \"" + failed + "\" cannot be read";
      std::filesystem::path aside = SetAside(backup);
      if (aside.empty()) writeBlocked_ = true;
      else fault.setAside.push_back(aside);
      engine::Log::Error("备份存档也无法读取: " + backup.string() + " (" + backupError + ")，已另存为 " +
                         aside.string());
    }
  } else {
    engine::Log::Error("没有可用的备份存档");
  }
  // A missing current file with a good backup is the backup's normal use, not a fault to report.
  if (!haveCurrent && fault.loadedBackup) return;
  Report(std::move(fault));
}

void SaveSlotStore::LoadActiveSlot() { LoadSlot(slot_); }

// --- saving

void SaveSlotStore::CollectAll() {
  std::vector<Entry> saveables = saveables_;
  for (const Entry& e : saveables) {
    if (!e.saveable->OnSaveCondition()) continue;
    if (std::optional<std::string> text = e.saveable->OnSave()) data_.entries[e.id] = std::move(*text);
  }
}

bool SaveSlotStore::WriteActiveToStorage() {
  if (!loaded_) {
    engine::Log::Warning("存档尚未载入，不写入");
    return false;
  }
  if (writeBlocked_) {
    engine::Log::Error("损坏的存档未能移开，不覆盖它: " + SlotFile(slot_).string());
    return false;
  }
  // Nothing to keep yet (a first run before any record exists): no file is made.
  if (data_.entries.empty()) return true;
  std::string error;
  // The writer logs its own failure; the previous files are untouched then.
  if (!engine::WriteFileAtomic(SlotFile(slot_), SerializeSlot(slot_, data_), true, &error)) return false;
  return true;
}

bool SaveSlotStore::SaveAll() {
  if (!loaded_) {
    engine::Log::Warning("存档尚未载入，不保存");
    return false;
  }
  CollectAll();
  return WriteActiveToStorage();
}

void SaveSlotStore::SelectSlot(int slot, bool reloadSaveables, const SaveGameData* saveObject,
                               bool keepActiveSaveData, bool writeToStorage) {
  if (slot < 0 || slot > settings::kMaxSlot) {
    engine::Log::Warning("存档位 " + std::to_string(slot) + " 不存在");
    return;
  }
  if (keepActiveSaveData) {
    if (loaded_) CollectAll();
    else LoadSlot(slot);  // nothing live to keep yet: never replace a stored slot with emptiness
    slot_ = slot;
  } else if (saveObject) {
    slot_ = slot;
    loaded_ = true;
    writeBlocked_ = false;
    data_ = *saveObject;
    std::string failed;
    if (reloadSaveables && !Deliver(data_, &failed))
      engine::Log::Error("存档中 " + failed + " 的数据无法读取，保留其当前状态");
  } else if (reloadSaveables) {
    LoadSlot(slot);
  } else {
    slot_ = slot;
    loaded_ = true;
    writeBlocked_ = false;
    data_ = {};
    std::string error;
    if (Exists(SlotFile(slot)) && !ReadSlotFile(SlotFile(slot), data_, &error)) {
      engine::Log::Error("存档无法读取: " + SlotFile(slot).string() + " (" + error + ")");
      writeBlocked_ = true;
    }
  }
  if (writeToStorage) WriteActiveToStorage();
}

// --- automatic saving

void SaveSlotStore::OnApplicationQuit() {
  if (options_.saveOnQuit) SaveAll();
}

void SaveSlotStore::OnApplicationPause(bool paused) {
  if (paused && options_.saveOnFocusLoss) SaveAll();
}

void SaveSlotStore::OnApplicationFocus(bool focused) {
  if (!focused && options_.saveOnFocusLoss) SaveAll();
}

void SaveSlotStore::Tick(double now) {
  if (options_.autoSaveInterval <= 0 || !loaded_) return;
  if (lastSave_ < 0) lastSave_ = now;
  if (now - lastSave_ < options_.autoSaveInterval) return;
  lastSave_ = now;
  SaveAll();
}

std::optional<SaveSlotStore::Fault> SaveSlotStore::TakePendingFault() {
  std::optional<Fault> out = std::move(fault_);
  fault_.reset();
  return out;
}

// --- slot file form

std::string SaveSlotStore::SerializeSlot(int slot, const SaveGameData& data) {
  std::string out;
  size_t size = 128;
  for (auto& [id, text] : data.entries) size += id.size() + text.size() + text.size() / 8 + 8;
  out.reserve(size);
  JsonWriter w(out);
  w.BeginObject();
  w.Key("format").String(kFormat);
  w.Key("version").Int(kVersion);
  w.Key("slot").Int(slot);
  w.Key("saved").String(LocalStamp("%Y-%m-%dT%H:%M:%S"));
  w.Key("data").BeginObject();
  for (auto& [id, text] : data.entries) w.Key(id).String(text);
  w.EndObject();
  w.EndObject();
  out.push_back('\n');
  return out;
}

bool SaveSlotStore::ParseSlot(std::string_view text, SaveGameData& out, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  JsonValue root;
  std::string parseError;
  if (!ParseJson(text, root, &parseError)) return fail("not JSON: " + parseError);
  if (root.kind != JsonValue::Kind::Object) return fail("not a slot file (no JSON object)");
  const JsonValue* format = root.Find("format");
  if (!format || format->kind != JsonValue::Kind::String || format->text != kFormat)
    return fail("not a slot file (format is not \"adcollector-save\")");
  const JsonValue* version = root.Find("version");
  int32_t v = 0;
  if (!version || !version->AsInt32(v) || v < 1) return fail("slot file without a valid version");
  if (v > kVersion) return fail("slot file of a newer version " + std::to_string(v));
  const JsonValue* data = root.Find("data");
  if (!data || data->kind != JsonValue::Kind::Object) return fail("slot file without a data object");
  SaveGameData result;
  for (auto& [id, value] : data->members) {
    if (value.kind == JsonValue::Kind::String) result.entries[id] = value.text;
    else if (value.kind == JsonValue::Kind::Object || value.kind == JsonValue::Kind::Array)
      result.entries[id] = std::string(text.substr(value.begin, value.end - value.begin));
    else return fail("the entry \"" + id + "\" is neither a text nor a JSON object");
  }
  out = std::move(result);
  return true;
}

}  // namespace saveslot
