/*
 * Makes the services forget what they hold in memory, for the fixture's SetUp and TearDown and any
 * restart within a test.
 */
#include "ServicesFixture.h"

#include "engine/Scheduler.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"

void ServicesFixture::ResetServices() {
  engine::Prefs::Reload();
  engine::Settings::Reload();
  engine::Resources::ClearCache();
  engine::MainThread::Clear();
  engine::AudioSystem::Shutdown();
}
