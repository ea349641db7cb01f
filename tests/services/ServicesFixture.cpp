#include "ServicesFixture.h"

#include "engine/prefs/Prefs.h"

void ServicesFixture::ResetServices() { engine::Prefs::Reload(); }
