/*
 * Logs the location answer and opens the consent dialog only for the EU value with consent still
 * Unknown; without a running network it does nothing more.
 */
#include "game/ads/GetLocationListener.h"

#include <string>

#include "engine/Log.h"
#include "sdk/ads/AdNetwork.h"

namespace game {

void GetLocationListener::didGetUserLocation(int location) {
  engine::Log::Debug("Developer callback didGetUserLocation(): " + std::to_string(location));
  if (location != sdk::ads::kLocationInEu) return;
  sdk::ads::AdNetwork* net = sdk::ads::AdNetwork::Current();
  if (net && net->GetConsentLevel() == sdk::ads::ConsentLevel::Unknown) net->ShowConsentDialog();
}

}  // namespace game
