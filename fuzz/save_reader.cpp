// The saved player record and the slot file around it, read from arbitrary bytes: reading never
// crashes, and whatever reads as a record writes a text that reads back to the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/player/PlayerJson.h"
#include "sdk/saveslot/SaveSlotStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  std::unique_ptr<game::PlayerData> record;
  if (game::PlayerDataFromJson(text, record) == game::PlayerTextKind::Record) {
    std::string saved = game::PlayerDataToJson(*record);
    std::unique_ptr<game::PlayerData> again;
    if (game::PlayerDataFromJson(saved, again) != game::PlayerTextKind::Record) std::abort();
    game::PlayerData expected = *record;
    expected.changetime = record->changetime.WithoutFraction();
    if (!(*again == expected) || game::PlayerDataToJson(*again) != saved) std::abort();
  }

  saveslot::SaveGameData slot;
  if (saveslot::SaveSlotStore::ParseSlot(text, slot, nullptr)) {
    saveslot::SaveGameData again;
    if (!saveslot::SaveSlotStore::ParseSlot(saveslot::SaveSlotStore::SerializeSlot(0, slot), again, nullptr)) std::abort();
    if (again.entries != slot.entries) std::abort();
  }
  return 0;
}
