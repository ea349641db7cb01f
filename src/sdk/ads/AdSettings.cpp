/*
 * Builds the simulated network's settings from engine values whose keys start with "ads." and
 * forces the numbers into usable ranges. The defaults in the struct are handed to each lookup, and
 * Clamp runs once everything is read.
 */
#include "sdk/ads/AdSettings.h"

#include <algorithm>

#include "engine/settings/Settings.h"

namespace sdk::ads {

// Order matters where one limit depends on another: latencyMin is settled before latencyMax, so 2
// and 1.5 become 2 and 2.
void AdSettings::Clamp() {
  latencyMin = std::max(0.0, latencyMin);
  latencyMax = std::max(latencyMin, latencyMax);
  fillRate = std::clamp(fillRate, 0.0, 1.0);
  interstitialVideoShare = std::clamp(interstitialVideoShare, 0.0, 1.0);
  againRate = std::clamp(againRate, 0.0, 1.0);
  videoLength = std::max(0.0, videoLength);
  videoSkipAfter = std::max(0.0, videoSkipAfter);
  interstitialCloseDelay = std::max(0.0, interstitialCloseDelay);
  interstitialVideoLength = std::max(0.0, interstitialVideoLength);
  nativeVideoLength = std::max(0.1, nativeVideoLength);
  // A refresh of 0 would reload a banner every frame; it means "never" instead.
  bannerRefresh = std::max(0.0, bannerRefresh);
  // The refresh must already be non-negative here, since std::clamp needs its low bound at or
  // below its high one. A refresh of 0 also forces the jitter to 0.
  bannerRefreshJitter = std::clamp(bannerRefreshJitter, 0.0, bannerRefresh);
  toastSeconds = std::max(0.0, toastSeconds);
}

AdSettings AdSettings::FromEngine() {
  using engine::Settings;
  AdSettings s;
  // The field's present value goes in as the fallback, so the defaults live only in the struct.
  auto num = [](const char* key, double& field) { field = Settings::GetFloat(std::string("ads.") + key, field); };
  auto text = [](const char* key, std::string& field) { field = Settings::GetString(std::string("ads.") + key, field); };
  num("latency_min", s.latencyMin);
  num("latency_max", s.latencyMax);
  num("fill_rate", s.fillRate);
  num("video_length", s.videoLength);
  num("video_skip_after", s.videoSkipAfter);
  num("interstitial_close_delay", s.interstitialCloseDelay);
  num("interstitial_video_share", s.interstitialVideoShare);
  num("interstitial_video_length", s.interstitialVideoLength);
  num("native_video_length", s.nativeVideoLength);
  num("banner_refresh", s.bannerRefresh);
  num("banner_refresh_jitter", s.bannerRefreshJitter);
  num("again_rate", s.againRate);
  num("toast_seconds", s.toastSeconds);
  text("user_location", s.userLocation);
  text("consent_answer", s.consentAnswer);
  text("catalogue", s.catalogue);
  text("console", s.console);
  // Must follow the last read, as some ranges depend on two fields.
  s.Clamp();
  return s;
}

}  // namespace sdk::ads
