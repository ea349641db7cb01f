#pragma once
#include "sdk/ads/AdListeners.h"

namespace game {

// Receives the SDK's answer to the user-location query made at start-up: a user inside the
// European Union who has given no consent level yet is shown the SDK's consent dialog.
class GetLocationListener : public sdk::ads::UserLocationListener {
 public:
  void didGetUserLocation(int location) override;
};

}  // namespace game
