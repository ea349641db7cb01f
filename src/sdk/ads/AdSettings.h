#pragma once
#include <string>

namespace sdk::ads {

// Behaviour of the simulated network, read from the [ads] section of the settings.
struct AdSettings {
  double latencyMin = 0.3;            // seconds a load takes, drawn uniformly in [min, max]
  double latencyMax = 1.5;
  double fillRate = 0.95;             // share of loads that fill
  double videoLength = 15;            // seconds of a rewarded video
  double videoSkipAfter = 5;          // seconds before a rewarded video may be closed early
  double interstitialCloseDelay = 3;  // seconds before an interstitial offers its close button
  double interstitialVideoShare = 0.4;// share of interstitial creatives that are videos
  double interstitialVideoLength = 10;
  double nativeVideoLength = 12;
  double bannerRefresh = 30;          // seconds a shown banner stays before it refreshes
  double bannerRefreshJitter = 1.5;   // up to this many seconds more, drawn anew for each wait
  double againRate = 0.25;            // share of rewarded end cards that offer another video
  double toastSeconds = 2;
  std::string userLocation = "cn";    // "eu", "cn" (outside the EU) or "unknown"
  std::string consentAnswer;          // "", "personalized" or "nonpersonalized": answers the dialog
  std::string catalogue = "AdNetwork/advertisers.json";  // below the Resources folder
  std::string console = "AdNetwork/placements.json";

  // From the [ads] section of the engine's settings (`--set ads.latency_min=0` and the like).
  static AdSettings FromEngine();
  // Puts each value into its allowed range (latencies ordered and >= 0, rates in 0..1).
  void Clamp();
};

}  // namespace sdk::ads
