/*
 * Keeps the registered saveables' texts in one JSON file per slot, with the previous good
 * generation beside it as a backup. Loading reads a file, checks that it holds the record, and
 * hands the texts to the saveables, falling back to the backup when any of this fails. Saving
 * collects the texts into data_, rotates the slot file into the backup, writes the new file and
 * waits for storage to confirm it. A slot has to be loaded or selected before anything is written,
 * and a damaged file that could not be moved away blocks writing.
 */
#include "sdk/saveslot/SaveSlotStore.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>

#include "engine/BoundedFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/StorageSync.h"
#include "engine/settings/Settings.h"
#include "sdk/saveslot/Json.h"

namespace saveslot {
namespace {

constexpr std::string_view kFormat = "adcollector-save";
constexpr int32_t kVersion = 1;

// Built on first use, so it does not depend on the initialization order of other statics. It stays
// null until Instance or SetInstance fills it.
std::unique_ptr<SaveSlotStore>& InstanceSlot() {
  static std::unique_ptr<SaveSlotStore> store;
  return store;
}

// The formatted text must fit 31 characters plus the terminator, since strftime leaves the buffer
// unspecified otherwise; the format used below yields 19.
std::string LocalStamp(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, format, &local);
  return buf;
}

// The error_code overload keeps a file system error from throwing; such a path counts as absent.
bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(p, ec);
}

constexpr std::string_view kNoRecord = "the slot holds no saved record";

// True for empty text, white space, or a bare null: " null " trims from index 1 to 4 and leaves
// "null". An empty object "{}" is not blank.
bool Blank(std::string_view text) {
  size_t b = text.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return true;
  size_t e = text.find_last_not_of(" \t\r\n");
  return text.substr(b, e - b + 1) == "null";
}

}  // namespace

// slot_ reads options_, not the moved-from parameter, so options_ must stay declared before slot_
// in the class.
SaveSlotStore::SaveSlotStore(Options options) : options_(std::move(options)), slot_(options_.slot) {}

SaveSlotStore& SaveSlotStore::Instance() {
  auto& store = InstanceSlot();
  if (!store) store = std::make_unique<SaveSlotStore>(OptionsFromSettings(DefaultFolder()));
  return *store;
}

SaveSlotStore::Options SaveSlotStore::OptionsFromSettings(std::filesystem::path folder) {
  Options o;
  o.folder = std::move(folder);
  o.autoSaveInterval =
      engine::Settings::GetFloat(settings::kAutoSaveInterval, settings::kAutoSaveIntervalSeconds);
  o.saveOnQuit = engine::Settings::GetBool(settings::kSaveOnQuitSetting, settings::kSaveOnQuit);
  o.saveOnFocusLoss =
      engine::Settings::GetBool(settings::kSaveOnFocusLossSetting, settings::kSaveOnFocusLoss);
  return o;
}

// Gives null when no store exists yet, where Instance would create one.
SaveSlotStore* SaveSlotStore::Existing() { return InstanceSlot().get(); }

// Destroys the previous store, so references obtained from Instance before this call dangle.
// Passing null makes the next Instance build a new store from the settings.
void SaveSlotStore::SetInstance(std::unique_ptr<SaveSlotStore> store) { InstanceSlot() = std::move(store); }

std::filesystem::path SaveSlotStore::DefaultFolder() { return engine::Paths::DataDir() / "saves"; }

std::filesystem::path SaveSlotStore::SlotFile(int slot) const {
  return options_.folder / ("slot" + std::to_string(slot) + ".json");
}

std::filesystem::path SaveSlotStore::BackupFile(int slot) const {
  std::filesystem::path p = SlotFile(slot);
  // Appends to the file name itself, where operator/ would add a path element: slot 3 gives
  // slot3.json and slot3.json.bak.
  p += ".bak";
  return p;
}

// --- saveables

void SaveSlotStore::Register(const std::string& stableId, ISaveable* saveable) {
  // Dropping the old entry first keeps one entry per saveable, so registering again under a new id
  // replaces the former id.
  Unregister(saveable);
  saveables_.push_back({stableId, saveable});
  // Before a load it is enough to be listed, as LoadSlot delivers later. After one, a latecomer
  // gets its stored text right here.
  if (!loaded_) return;
  auto it = data_.entries.find(stableId);
  if (it != data_.entries.end() && !saveable->OnLoad(it->second)) {
    // A refused record is not reset: the player's main state stays as it is, while any other
    // saveable falls back to its reset state.
    if (stableId == recordId_) {
      engine::Log::Error("存档中 " + stableId + " 的数据无法读取，保留其当前状态");
    } else {
      engine::Log::Warning("存档中 " + stableId + " 的数据无法读取，已重置（其余存档不受影响）");
      saveable->OnReset();
    }
  }
}

// With an empty id, any entry that is not blank counts as the record, and the check is not
// consulted.
void SaveSlotStore::SetRecord(std::string stableId, RecordCheck check) {
  recordId_ = std::move(stableId);
  recordCheck_ = std::move(check);
}

bool SaveSlotStore::HoldsRecordHere(const SaveGameData& data, std::string* why) const {
  // Returns false in every case, so each failing test can set the reason and leave in one
  // statement.
  auto no = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (recordId_.empty()) return HoldsRecord(data) || no(std::string(kNoRecord));
  auto it = data.entries.find(recordId_);
  if (it == data.entries.end()) return no(std::string(kNoRecord) + " (no \"" + recordId_ + "\" entry)");
  if (Blank(it->second)) return no(std::string(kNoRecord) + " (\"" + recordId_ + "\" is empty)");
  std::string reason;
  if (recordCheck_ && !recordCheck_(it->second, &reason))
    return no(std::string(kNoRecord) + " (\"" + recordId_ + "\": " + reason + ")");
  return true;
}

// Entries hold plain pointers, so a saveable has to be unregistered before it is destroyed.
void SaveSlotStore::Unregister(ISaveable* saveable) {
  std::erase_if(saveables_, [&](const Entry& e) { return e.saveable == saveable; });
}

// --- loading

bool SaveSlotStore::ReadSlotFile(const std::filesystem::path& file, SaveGameData& out,
                                 std::string* error) const {
  std::optional<std::string> text = engine::ReadBoundedFile(file, engine::read_limit::kSave, error);
  if (!text) return false;
  return ParseSlot(*text, out, error);
}

bool SaveSlotStore::Deliver(const SaveGameData& data, std::string* failedId) {
  // A copy: a saveable may register or unregister others while loading.
  std::vector<Entry> saveables = saveables_;
  // A saveable without an entry in the data is skipped: neither OnLoad nor OnReset is called, and
  // it keeps its state.
  for (const Entry& e : saveables) {
    auto it = data.entries.find(e.id);
    if (it == data.entries.end()) continue;
    if (e.saveable->OnLoad(it->second)) continue;
    // A refused record fails the whole delivery, so LoadSlot can try the backup. While no record
    // id is set, nothing tells which entry matters, and any refusal fails it.
    if (e.id == recordId_ || recordId_.empty()) {
      if (failedId) *failedId = e.id;
      return false;
    }
    // The record is what a slot is for: one companion's bad text costs only that companion.
    engine::Log::Warning("存档中 " + e.id + " 的数据无法读取，已重置（其余存档不受影响）");
    e.saveable->OnReset();
  }
  return true;
}

// Renames the file to a damaged-file name in place of deleting it. An empty path means the move
// failed and the file is still where it was.
std::filesystem::path SaveSlotStore::SetAside(const std::filesystem::path& file, std::string* why) const {
  const std::filesystem::path target = engine::DamagedName(file);
  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  if (ec) {
    if (why) *why = ec.message();
    return {};
  }
  return target;
}

// When the file cannot be moved, writing is blocked so that the next save does not replace it. The
// block lasts until a slot is loaded or selected afresh.
void SaveSlotStore::SetAsideInto(const std::filesystem::path& file, Fault& fault) {
  std::string why;
  std::filesystem::path aside = SetAside(file, &why);
  if (!aside.empty()) {
    fault.setAside.push_back(aside);
    engine::Log::Error("已将无法读取的存档 " + file.string() + " 另存为 " + aside.string());
    return;
  }
  fault.notMoved.emplace_back(file, why);
  writeBlocked_ = true;
  blockedWhy_ = "无法移开无法读取的存档 " + file.string() + " (" + why + ")，不会覆盖它";
  engine::Log::Error(blockedWhy_);
}

void SaveSlotStore::RemoveStaleTemporaries(const std::filesystem::path& slotFile) const {
  // The full file name is part of both patterns, so cleaning slot 1 (".slot1.json.tmp-") leaves
  // the temporaries of slot 10 alone.
  const std::string tempPrefix = "." + slotFile.filename().string() + ".tmp-";
  const std::string backupTemp = slotFile.filename().string() + ".bak.tmp";
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(options_.folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(tempPrefix, 0) == 0 || name == backupTemp) std::filesystem::remove(it->path(), ec);
  }
}

// The fault is stored before the listener runs, so it can also be fetched later through
// TakePendingFault.
void SaveSlotStore::Report(Fault fault) {
  fault_ = fault;
  if (faultListener_) faultListener_(*fault_);
}

void SaveSlotStore::LoadSlot(int slot) {
  slot_ = slot;
  // Set before anything is read: even when both generations turn out unreadable, the slot counts
  // as loaded with empty data, and later saves can start a new file.
  loaded_ = true;
  writeBlocked_ = false;
  blockedWhy_.clear();
  data_ = {};
  const std::filesystem::path current = SlotFile(slot), backup = BackupFile(slot);
  RemoveStaleTemporaries(current);
  const bool haveCurrent = Exists(current), haveBackup = Exists(backup);
  if (!haveCurrent && !haveBackup) return;  // a first run

  // A file that reads but holds no record counts as unreadable: loading it would start the
  // player over, and the next save would rotate it over the only good copy.
  auto readGeneration = [&](const std::filesystem::path& file, SaveGameData& data, std::string& error,
                            bool& noRecord) {
    // Delivery is part of the test. A file may parse and hold a record and still be rejected
    // because the record's saveable refuses its text; only then are the saveables involved.
    std::string failed;
    if (!ReadSlotFile(file, data, &error)) return false;
    if (!HoldsRecordHere(data, &error)) {
      noRecord = true;
      return false;
    }
    if (!Deliver(data, &failed)) {
      error = "the text of \"" + failed + "\" cannot be read";
      return false;
    }
    return true;
  };

  SaveGameData data;
  std::string error;
  Fault fault;
  fault.file = current;
  if (haveCurrent) {
    if (readGeneration(current, data, error, fault.noRecord)) {
      // data_ is taken over only after the saveables accepted the texts, so a rejected generation
      // leaves it empty.
      data_ = std::move(data);
      return;
    }
  } else {
    error = "the slot file is missing";
  }

  // The current generation is unreadable (or gone): keep it aside and fall back to the backup.
  fault.reason = error;
  if (haveCurrent) {
    engine::Log::Error("存档无法读取: " + current.string() + " (" + error + ")");
    // Moved away before the backup is tried. A file that parses but was refused by its saveable
    // would pass RotateBackup's test, and the next save would copy it over the good backup.
    SetAsideInto(current, fault);
  }
  if (haveBackup) {
    SaveGameData previous;
    std::string backupError;
    // Kept apart from fault.noRecord, which describes the current file only.
    bool backupEmpty = false;
    if (readGeneration(backup, previous, backupError, backupEmpty)) {
      data_ = std::move(previous);
      fault.loadedBackup = true;
      engine::Log::Error("已载入上一次的存档 " + backup.string());
    } else {
      engine::Log::Error("备份存档也无法读取: " + backup.string() + " (" + backupError + ")");
      SetAsideInto(backup, fault);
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
  // Iterates over a copy for the same reason as Deliver: the callbacks may change the list.
  std::vector<Entry> saveables = saveables_;
  for (const Entry& e : saveables) {
    if (!e.saveable->OnSaveCondition()) continue;
    // Only a returned text replaces an entry. A saveable that declines, or an id nobody has
    // registered, keeps the text it had in data_, so it survives the next write.
    if (std::optional<std::string> text = e.saveable->OnSave()) data_.entries[e.id] = std::move(*text);
  }
}

// Returns false so that callers can record the failure and leave at once.
bool SaveSlotStore::Failed(WriteFailure failure) {
  lastWriteFailure_ = std::move(failure);
  // An older save still waiting for its storage no longer speaks for the slot.
  ++syncGeneration_;
  // With the generation raised, say from 4 to 5, the waiting answer for 4 no longer matches and is
  // ignored, so it cannot clear this failure.
  syncPending_ = false;
  return false;
}

// Hands out a failure once. Repeated failing saves stay quiet until a confirmed save clears
// failureTold_, after which a new failure is told again.
std::optional<SaveSlotStore::WriteFailure> SaveSlotStore::TakeWriteFailureNotice() {
  if (!lastWriteFailure_ || failureTold_) return std::nullopt;
  failureTold_ = true;
  return lastWriteFailure_;
}

// True means the slot file may now be written, even if no fresh backup was made. False means an
// unreadable file is still in the way.
bool SaveSlotStore::RotateBackup(std::string* why, int* error) {
  const std::filesystem::path current = SlotFile(slot_);
  if (!Exists(current)) return true;
  SaveGameData onDisk;
  std::string readError;
  // The file on disk is read again instead of relying on what was loaded, as it may have changed
  // since. Only a readable file with a record may replace the backup.
  if (ReadSlotFile(current, onDisk, &readError) && HoldsRecordHere(onDisk, &readError)) {
    if (engine::ReplaceWithCopy(current, BackupFile(slot_), error)) return true;
    // Without a fresh backup the old one stays: an older generation, but a readable one.
    engine::Log::Warning("cannot keep a backup of " + current.string() + ": " +
                         std::strerror(error ? *error : EIO));
    return true;
  }
  // Whatever took the slot file's place is not a save to keep as the backup, and not one to
  // write over either: it goes aside.
  if (readError.empty()) readError = std::string(kNoRecord);
  engine::Log::Error("存档无法读取: " + current.string() + " (" + readError + ")");
  std::string moveWhy;
  std::filesystem::path aside = SetAside(current, &moveWhy);
  if (!aside.empty()) {
    engine::Log::Error("已将无法读取的存档 " + current.string() + " 另存为 " + aside.string());
    return true;
  }
  if (why) *why = "无法移开无法读取的存档 " + current.string() + " (" + moveWhy + ")，不会覆盖它";
  if (error) *error = errno ? errno : EIO;
  return false;
}

bool SaveSlotStore::WriteActiveToStorage() {
  if (!loaded_) {
    engine::Log::Warning("存档尚未载入，不写入");
    return false;
  }
  const std::filesystem::path file = SlotFile(slot_);
  // Nothing to keep yet (a first run before any record exists): no file is made, and a
  // generation without a record never takes the place of one that has it.
  if (!HoldsRecordHere(data_)) return true;
  // Tested before the rotation, which would otherwise touch the very file the block protects.
  if (writeBlocked_) {
    engine::Log::Error(blockedWhy_);
    return Failed({file, blockedWhy_, 0});
  }
  std::string error;
  int code = 0;
  if (!RotateBackup(&error, &code)) {
    engine::Log::Error(error);
    return Failed({file, error, code});
  }
  // The writer logs its own failure; the previous files are untouched then.
  if (!engine::WriteFileAtomic(file, SerializeSlot(slot_, data_), false, &error, &code))
    return Failed({file, error, code});
  // Written, but kept only once the storage says so (at once on a desktop; in a page when the
  // browser's database has it). Only the newest save's answer counts: it holds all the older ones.
  const int generation = ++syncGeneration_;
  syncPending_ = true;
  // Shared with the callback because the answer may come after this function has returned, when a
  // local variable would be gone.
  auto settled = std::make_shared<std::optional<bool>>();
  std::weak_ptr<int> alive = alive_;
  engine::SyncStorage([this, alive, generation, file, settled](int error, const std::string& why) {
    // The lifetime test has to come first: syncGeneration_ is read through this, which is invalid
    // once the store is destroyed.
    if (alive.expired() || generation != syncGeneration_) return;
    syncPending_ = false;
    if (error != 0) {
      // The data stays in memory (and in the written file): the next save tries again.
      engine::Log::Error("存档未能保存: " + file.string() + " (" + why + ")");
      *settled = Failed({file, why, error});
      return;
    }
    if (lastWriteFailure_) engine::Log::Debug("存档已重新写入 " + file.string());
    lastWriteFailure_.reset();
    failureTold_ = false;
    *settled = true;
  });
  // If the storage has not answered yet the result is false, so false means "not confirmed" and
  // not necessarily "failed"; syncPending_ tells the two apart.
  return settled->value_or(false);
}

// Refuses before a load, because collecting then would gather start-up state that could take the
// place of the stored slot.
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
  // Slots run from 0 to 99; anything else leaves the active slot and its data untouched.
  if (slot < 0 || slot > settings::kMaxSlot) {
    engine::Log::Warning("存档位 " + std::to_string(slot) + " 不存在");
    return;
  }
  // The flags have an order of precedence: keeping the active data wins over a given save object,
  // which wins over reloading from disk.
  if (keepActiveSaveData) {
    if (loaded_)
      CollectAll();
    else
      LoadSlot(slot);  // nothing live to keep yet: never replace a stored slot with emptiness
    // Changed after collecting, so the live data is carried into the new slot and a following
    // write goes to that slot's file.
    slot_ = slot;
  } else if (saveObject) {
    slot_ = slot;
    loaded_ = true;
    writeBlocked_ = false;
    blockedWhy_.clear();
    data_ = *saveObject;
    std::string failed;
    if (reloadSaveables && !Deliver(data_, &failed))
      engine::Log::Error("存档中 " + failed + " 的数据无法读取，保留其当前状态");
  } else if (reloadSaveables) {
    LoadSlot(slot);
  } else {
    // Switches the stored data without telling the saveables. An unreadable file is neither moved
    // nor replaced by the backup here; it stays in place and writing is blocked.
    slot_ = slot;
    loaded_ = true;
    writeBlocked_ = false;
    blockedWhy_.clear();
    data_ = {};
    std::string error;
    if (Exists(SlotFile(slot)) && !ReadSlotFile(SlotFile(slot), data_, &error)) {
      blockedWhy_ = "存档无法读取: " + SlotFile(slot).string() + " (" + error + ")，不会覆盖它";
      engine::Log::Error(blockedWhy_);
      writeBlocked_ = true;
    }
  }
  // Writes data_ as it stands. SaveAll would collect first and overwrite the chosen slot's texts
  // with the live state of saveables that were not reloaded.
  if (writeToStorage) WriteActiveToStorage();
}

// --- automatic saving

void SaveSlotStore::OnApplicationQuit() {
  // Testing loaded_ here avoids the warning SaveAll gives when quitting before any load.
  if (!options_.saveOnQuit || !loaded_) return;
  engine::Log::Debug("退出时保存");
  SaveAll();
}

void SaveSlotStore::OnApplicationPause(bool paused) {
  if (paused && options_.saveOnFocusLoss) SaveAll();
}

// The flag has the opposite sense to the pause callback: false is the moment to save.
void SaveSlotStore::OnApplicationFocus(bool focused) {
  if (!focused && options_.saveOnFocusLoss) SaveAll();
}

void SaveSlotStore::Tick(double now) {
  // Not a number or none at all switches interval saving off (never every frame).
  if (!(options_.autoSaveInterval > 0) || !std::isfinite(options_.autoSaveInterval) || !loaded_) return;
  // A negative value means no tick has been counted yet, so the first save comes a full interval
  // later: with 30 seconds and a first tick at 5, at the first tick from 35 on.
  if (lastSave_ < 0) lastSave_ = now;
  if (now - lastSave_ < options_.autoSaveInterval) return;
  // Moved forward before saving, so a failed save is retried after another interval and not on the
  // next frame.
  lastSave_ = now;
  SaveAll();
}

std::optional<SaveSlotStore::Fault> SaveSlotStore::TakePendingFault() {
  std::optional<Fault> out = std::move(fault_);
  // Moving from an optional leaves it engaged with a moved-from value; without the reset the next
  // call would return an empty-looking fault.
  fault_.reset();
  return out;
}

// --- slot file form

std::string SaveSlotStore::SerializeSlot(int slot, const SaveGameData& data) {
  std::string out;
  size_t size = 128;
  // An estimate that spares reallocations: an eighth extra for escapes and 8 for quotes, colon and
  // comma. An id of 4 and a text of 80 add 4 + 80 + 10 + 8 = 102. A larger result just grows the
  // string.
  for (auto& [id, text] : data.entries) size += id.size() + text.size() + text.size() / 8 + 8;
  out.reserve(size);
  JsonWriter w(out);
  w.BeginObject();
  w.Key("format").String(kFormat);
  w.Key("version").Int(kVersion);
  w.Key("slot").Int(slot);
  w.Key("saved").String(LocalStamp("%Y-%m-%dT%H:%M:%S"));
  w.Key("data").BeginObject();
  // Texts are written as JSON strings even when they hold JSON themselves, so ParseSlot returns
  // them unchanged if they are valid UTF-8.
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
  // A UTF-8 byte order mark is dropped before parsing, so the offsets in the parsed values refer
  // to the same shortened text that is sliced below.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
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
  // A newer version is refused outright, which sends LoadSlot to the backup. The "slot" and
  // "saved" members are not checked, so a file may be copied to another slot.
  if (v > kVersion) return fail("slot file of a newer version " + std::to_string(v));
  const JsonValue* data = root.Find("data");
  if (!data || data->kind != JsonValue::Kind::Object) return fail("slot file without a data object");
  // Filled apart from out, which stays unchanged when a later entry fails.
  SaveGameData result;
  for (auto& [id, value] : data->members) {
    if (value.kind == JsonValue::Kind::String)
      result.entries[id] = value.text;
    else if (value.kind == JsonValue::Kind::Object || value.kind == JsonValue::Kind::Array)
      result.entries[id] = std::string(text.substr(value.begin, value.end - value.begin));
    else
      return fail("the entry \"" + id + "\" is neither a text nor a JSON object");
  }
  out = std::move(result);
  return true;
}

// One entry that is not blank is enough; no entries at all means no record.
bool SaveSlotStore::HoldsRecord(const SaveGameData& data) {
  for (auto& [id, text] : data.entries)
    if (!Blank(text)) return true;
  return false;
}

}  // namespace saveslot
