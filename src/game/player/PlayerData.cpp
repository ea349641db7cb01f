/*
 * Gives a fresh record its own identifier and creation time; the other members keep their in-class
 * defaults.
 */
#include "game/player/PlayerData.h"

#include "game/core/Utils.h"

namespace game {

PlayerData::PlayerData() : id(Utils::GetGuid()), changetime(LocalDateTime::Now()) {}

}  // namespace game
