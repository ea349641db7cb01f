#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <map>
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
    std::filesystem::path file;                  // the slot file that could not be read
    std::vector<std::filesystem::path> setAside;  // where the unreadable files were moved
    bool loadedBackup = false;                   // the previous generation was loaded instead
    std::string reason;
  };

  explicit SaveSlotStore(Options options);
  // The options the settings store gives, with slot files in `folder`.
  static Options OptionsFromSettings(std::filesystem::path folder);

  // The process's store; created on first use with the save folder below the data folder.
  static SaveSlotStore& Instance();
  static void SetInstance(std::unique_ptr<SaveSlotStore> store);
  static std::filesystem::path DefaultFolder();

  // --- saveables
  // Registers under a stable id. When the active slot is already loaded and holds a text for
  // that id, the saveable gets it at once.
  void Register(const std::string& stableId, ISaveable* saveable);
  void Unregister(ISaveable* saveable);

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
  // Collects and writes the active slot. False when the write failed (the log says why).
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

  // --- slot file form
  static std::string SerializeSlot(int slot, const SaveGameData& data);
  // False with `error` set when the text is not a slot file.
  static bool ParseSlot(std::string_view text, SaveGameData& out, std::string* error);

 private:
  struct Entry {
    std::string id;
    ISaveable* saveable;
  };
  // Reads one file into `out`; false with `error` when it is missing or unreadable.
  bool ReadSlotFile(const std::filesystem::path& file, SaveGameData& out, std::string* error) const;
  // Hands the data to every saveable; false with the failing id when one cannot read its text.
  bool Deliver(const SaveGameData& data, std::string* failedId);
  std::filesystem::path SetAside(const std::filesystem::path& file) const;
  void LoadSlot(int slot);
  // Removes what writers killed mid-save left behind (their temporary files).
  void RemoveStaleTemporaries(const std::filesystem::path& slotFile) const;
  void Report(Fault fault);

  Options options_;
  int slot_;
  bool loaded_ = false;
  SaveGameData data_;
  std::vector<Entry> saveables_;
  std::optional<Fault> fault_;
  std::function<void(const Fault&)> faultListener_;
  double lastSave_ = -1;  // game time of the last save; below zero before the first tick
  bool writeBlocked_ = false;  // an unreadable file could not be moved aside: never write over it
};

}  // namespace saveslot
