/*
 * Reads the engine's current-instance pointer afresh on each call.
 */
#include "game/core/Services.h"

#include "engine/Engine.h"

namespace game {

engine::Engine* TheEngine() { return engine::Engine::Current(); }

}  // namespace game
