/*
 * Forwards the engine's start, frame, pause and quit callbacks to the shared SaveSlotStore; it
 * keeps no state, and the first call creates the store.
 */
#include "sdk/saveslot/SaveSlotDriver.h"

#include "engine/Clock.h"
#include "sdk/saveslot/SaveSlotStore.h"

namespace saveslot {

void SaveSlotDriver::Start() { SaveSlotStore::Instance().LoadActiveSlot(); }

void SaveSlotDriver::Update() { SaveSlotStore::Instance().Tick(engine::Time::timeDouble()); }

void SaveSlotDriver::OnApplicationPause(bool paused) { SaveSlotStore::Instance().OnApplicationPause(paused); }

void SaveSlotDriver::OnApplicationQuit() { SaveSlotStore::Instance().OnApplicationQuit(); }

}  // namespace saveslot
