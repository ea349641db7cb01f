#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/saveslot/SaveSlotSettings.h"

namespace saveslot {

// A component whose state the store keeps: it hands over its text when the store saves and gets
// it back when a slot is loaded.
class ISaveable {
 public:
  virtual ~ISaveable() = default;
  // The text to keep, or nothing to leave this component's stored text as it is.
  virtual std::optional<std::string> OnSave() = 0;
  // False when the text cannot be read; the component then keeps its previous state.
  virtual bool OnLoad(const std::string& data) = 0;
  virtual bool OnSaveCondition() = 0;
  // Back to a fresh state: the store calls it when this component's stored text cannot be read
  // while the rest of the slot can (the others keep theirs).
  virtual void OnReset() {}
};

// The texts of one slot, by the saveables' stable ids.
struct SaveGameData {
  std::map<std::string, std::string> entries;
};

// The save-slot store: saveables registered by stable id, numbered slots each kept in one file
// of the save folder (written atomically, the previous generation kept as a backup), automatic
// saving on quit, on focus loss and at an interval. A slot file that cannot be read, or whose
// text a saveable cannot read, is set aside under a timestamped name and the backup is loaded;
// the fault is kept for the game to tell the player once.
class SaveSlotStore {
 public:
  struct Options {
    std::filesystem::path folder;  // where the slot files live
    double autoSaveInterval = settings::kAutoSaveIntervalSeconds;
    bool saveOnQuit = settings::kSaveOnQuit;
    bool saveOnFocusLoss = settings::kSaveOnFocusLoss;
    int slot = settings::kDefaultSlot;
  };

  struct Fault {
    std::filesystem::path file;                   // the slot file that could not be read
    std::vector<std::filesystem::path> setAside;  // where the unreadable files were moved
    // Unreadable files that could not be moved aside (each with why): left where they are and
    // never written over.
    std::vector<std::pair<std::filesystem::path, std::string>> notMoved;
    bool loadedBackup = false;  // the previous generation was loaded instead
    bool noRecord = false;      // the file read, but held no saved record
    std::string reason;
  };

  // A save that could not be written: the files on disk are as they were before it.
  struct WriteFailure {
    std::filesystem::path file;
    std::string reason;  // the log's text
    int error = 0;       // errno of the failing call, 0 when the store refused on its own
  };

  explicit SaveSlotStore(Options options);
  // The options the settings store gives, with slot files in `folder`.
  static Options OptionsFromSettings(std::filesystem::path folder);

  // The process's store; created on first use with the save folder below the data folder.
  static SaveSlotStore& Instance();
  // The process's store when one has been made, else null.
  static SaveSlotStore* Existing();
  static void SetInstance(std::unique_ptr<SaveSlotStore> store);
  static std::filesystem::path DefaultFolder();

  // --- saveables
  // Registers under a stable id. When the active slot is already loaded and holds a text for
  // that id, the saveable gets it at once.
  void Register(const std::string& stableId, ISaveable* saveable);
  void Unregister(ISaveable* saveable);

  // Names the entry that is the slot's record (the player's progress) and how to tell that its
  // text really is one. A generation holds saved state only when that entry reads back as a
  // record: a file without it is set aside like a damaged one and never rotated over the backup,
  // and a bad text under any other id only resets that saveable. Without a named record, any
  // entry that is neither blank nor null counts.
  using RecordCheck = std::function<bool(const std::string& text, std::string* why)>;
  void SetRecord(std::string stableId, RecordCheck check);
  // Whether `data` holds the record as set by SetRecord (or any entry, without one); `why` says
  // what is missing.
  bool HoldsRecordHere(const SaveGameData& data, std::string* why = nullptr) const;

  // --- slots
  int activeSlot() const { return slot_; }
  bool loaded() const { return loaded_; }
  const SaveGameData& activeData() const { return data_; }
  std::filesystem::path SlotFile(int slot) const;
  std::filesystem::path BackupFile(int slot) const;

  // Reads the active slot from storage and hands every registered saveable its text.
  void LoadActiveSlot();
  // Asks every saveable for its text (those whose condition holds) into the active data.
  void CollectAll();
  // Collects and writes the active slot. True once the save is kept: written, and synced where
  // the platform keeps files asynchronously (a page: see engine/prefs/StorageSync). False when
  // it failed (the log says why, lastWriteFailure() holds it) or is still on its way
  // (savePending(); its outcome lands in unsaved()/lastWriteFailure() when the sync answers).
  bool SaveAll();
  bool WriteActiveToStorage();
  // Makes `slot` the active slot. With `keepActiveSaveData` the live state (collected now)
  // becomes that slot's data and, having come from the saveables, is not handed back to them;
  // otherwise the slot's data is `saveObject` or what storage holds, handed to the saveables when
  // `reloadSaveables`. With `writeToStorage` the slot is written afterwards.
  void SelectSlot(int slot, bool reloadSaveables, const SaveGameData* saveObject, bool keepActiveSaveData,
                  bool writeToStorage);

  // --- automatic saving (the application calls these)
  void OnApplicationQuit();
  void OnApplicationPause(bool paused);
  void OnApplicationFocus(bool focused);
  // Saves when the interval has passed since the last save; `now` in seconds of game time.
  void Tick(double now);

  // --- faults
  bool hasPendingFault() const { return fault_.has_value(); }
  // The fault of the last load, once; later calls answer nothing.
  std::optional<Fault> TakePendingFault();
  // Called when a load meets an unreadable slot (in addition to the pending fault).
  void SetFaultListener(std::function<void(const Fault&)> listener) { faultListener_ = std::move(listener); }

  // --- failed saves
  // True while the last save of the active slot failed (a later good save clears it): the game
  // would end without its progress on disk.
  bool unsaved() const { return lastWriteFailure_.has_value(); }
  // True while the last save is written but its storage has not yet said it keeps it.
  bool savePending() const { return syncPending_; }
  const std::optional<WriteFailure>& lastWriteFailure() const { return lastWriteFailure_; }
  // The first failure of a run of failed saves, once; the next failure after a good save is
  // told again.
  std::optional<WriteFailure> TakeWriteFailureNotice();

  // --- slot file form
  static std::string SerializeSlot(int slot, const SaveGameData& data);
  // False with `error` set when the text is not a slot file. A leading byte-order mark is allowed.
  static bool ParseSlot(std::string_view text, SaveGameData& out, std::string* error);
  // Whether a slot's data holds saved state: some entry whose text is neither blank nor null.
  // A generation without any is never loaded as a save nor kept as the backup.
  static bool HoldsRecord(const SaveGameData& data);

 private:
  struct Entry {
    std::string id;
    ISaveable* saveable;
  };
  // Reads one file into `out`; false with `error` when it is missing or unreadable.
  bool ReadSlotFile(const std::filesystem::path& file, SaveGameData& out, std::string* error) const;
  // Hands the data to every saveable; false with the failing id when the record's saveable
  // cannot read its text. Another saveable that cannot is reset, with a warning.
  bool Deliver(const SaveGameData& data, std::string* failedId);
  // Moves an unreadable file aside; empty with `why` set when it cannot.
  std::filesystem::path SetAside(const std::filesystem::path& file, std::string* why) const;
  // Puts `file` aside into `fault` (or notes why it stays), blocking writes when it stays.
  void SetAsideInto(const std::filesystem::path& file, Fault& fault);
  // Keeps the slot file on disk as the backup when it holds a record; sets it aside when it does
  // not. False (with `why`) when an unreadable file stays in the way.
  bool RotateBackup(std::string* why, int* error);
  bool Failed(WriteFailure failure);
  void LoadSlot(int slot);
  // Removes what writers killed mid-save left behind (their temporary files).
  void RemoveStaleTemporaries(const std::filesystem::path& slotFile) const;
  void Report(Fault fault);

  Options options_;
  int slot_;
  bool loaded_ = false;
  SaveGameData data_;
  std::vector<Entry> saveables_;
  std::string recordId_;
  RecordCheck recordCheck_;
  std::optional<Fault> fault_;
  std::function<void(const Fault&)> faultListener_;
  double lastSave_ = -1;       // game time of the last save; below zero before the first tick
  bool writeBlocked_ = false;  // an unreadable file could not be moved aside: never write over it
  std::string blockedWhy_;
  std::optional<WriteFailure> lastWriteFailure_;
  bool failureTold_ = false;  // the current run of failures has been handed to the game
  int syncGeneration_ = 0;    // the newest save waiting on the storage; older answers are ignored
  bool syncPending_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // a late answer finds the store gone
};

}  // namespace saveslot
