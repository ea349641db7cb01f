#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/player/PlayerData.h"

namespace game {

// The saved text of the record: one compact JSON object, members in field order, our escaping
// (\u with uppercase hex for everything outside printable ASCII), changetime as MM/dd/yyyy HH:mm:ss.
std::string PlayerDataToJson(const PlayerData& data);

enum class PlayerTextKind {
  Record,   // a record was read
  Nothing,  // no JSON value or the literal null: the caller makes a fresh record
  Invalid,  // not JSON, or a member of the wrong kind
};

// Reads a saved text: members in any order, unknown ones skipped, absent ones keep the
// constructor's values. `error` names the fault of an Invalid text.
PlayerTextKind PlayerDataFromJson(std::string_view text, std::unique_ptr<PlayerData>& out, std::string* error = nullptr);

// Whether a saved text is a player's record worth keeping: it reads as a record, holds at least
// one of the record's members and, when it gives an identifier, a non-blank one. "{}", "null",
// {"unknown":1} or {"id":""} are not (loading one would start the player over). `why` says what
// is wrong.
bool HoldsPlayerRecord(std::string_view text, std::string* why = nullptr);

}  // namespace game
