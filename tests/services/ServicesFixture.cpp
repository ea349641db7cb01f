#include "ServicesFixture.h"

#include "engine/prefs/Prefs.h"
#include "engine/settings/Settings.h"

void ServicesFixture::ResetServices() {
  engine::Prefs::Reload();
  engine::Settings::Reload();
}
