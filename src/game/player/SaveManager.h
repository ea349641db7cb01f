#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "sdk/saveslot/SaveSlotStore.h"

namespace game {

// What the player is told, once, after an unreadable save was set aside.
struct SaveNotice {
  std::string title;
  std::string content;
};

// The record's saveable in the save-slot store: turns LocalData::playerData into its saved text
// and back. Placed once in the start-up scene.
class SaveManager : public engine::Behaviour, public saveslot::ISaveable {
 public:
  // The store's stable id of this component.
  static constexpr const char* kSaveId = "SaveManager";

  static SaveManager* instance;

  std::string TypeName() const override { return "SaveManager"; }
  void Awake() override;
  void OnDestroy() override;

  // --- the saveable contract
  std::optional<std::string> OnSave() override;
  // Installs the record read from `data` (a fresh one for an empty text or null). False, with
  // the previous record kept, when the text cannot be read.
  bool OnLoad(const std::string& data) override;
  bool OnSaveCondition() override { return true; }

  // Keeps the live record as slot 0's data and writes it to storage.
  void Save();

  // The notice for an unreadable save found at the last load, once; nothing afterwards. The
  // message dialog shows it when the game is entered.
  static std::optional<SaveNotice> TakeDamagedSaveNotice();
  // The notice for a save that could not be written, once per run of failed saves.
  static std::optional<SaveNotice> TakeSaveFailureNotice();
  // Shows a failed save's notice in the message dialog.
  void Update() override;
};

}  // namespace game
