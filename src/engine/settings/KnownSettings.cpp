// Every setting the program reads, with its kind and the values it accepts. config/settings.toml
// documents the same keys (a test keeps the two in step).
#include <algorithm>

#include "engine/settings/Settings.h"

namespace engine {

namespace {

// Like the other form functions, returns null to accept and the expected wording to refuse. The
// comparison is case-sensitive, so "Auto" is refused.
const char* Transitions(std::string_view t) {
  return t == "auto" || t == "on" || t == "off" ? nullptr : "one of auto, on, off";
}
const char* Location(std::string_view t) {
  return t == "cn" || t == "eu" || t == "unknown" ? nullptr : "one of cn, eu, unknown";
}
const char* Consent(std::string_view t) {
  return t.empty() || t == "personalized" || t == "nonpersonalized"
             ? nullptr
             : "empty, personalized or nonpersonalized";
}

// "YYYY-MM-DD", a day the calendar has.
bool IsDate(std::string_view d) {
  // The length is tested first, so the fixed positions read below all exist.
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (d[i] < '0' || d[i] > '9') return false;
  // Reads n digits from position `at`, already known to be digits: in "2024-02-29", num(5, 2) goes
  // from 0 to 2.
  auto num = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) v = v * 10 + (d[i] - '0');
    return v;
  };
  int year = num(0, 4), month = num(5, 2), day = num(8, 2);
  // February has 29 here; the leap year test below takes the day back. The month is checked before
  // it is used as an index.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
  // 2000 is a leap year because 400 divides it; 2100 is not, so 2100-02-29 is refused.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return !(month == 2 && day == 29 && !leap);
}

// Dates separated by commas, spaces around them allowed; empty for none.
const char* Holidays(std::string_view t) {
  size_t start = 0;
  // With no comma left, `comma` is the text's size and `start` becomes size + 1, which ends the
  // loop. "2024-01-01, 2024-02-10" has 22 characters: start goes 0, 11, 23.
  while (start <= t.size()) {
    size_t comma = std::min(t.find(',', start), t.size());
    std::string_view day = t.substr(start, comma - start);
    while (!day.empty() && day.front() == ' ') day.remove_prefix(1);
    while (!day.empty() && day.back() == ' ') day.remove_suffix(1);
    // Empty pieces are skipped, so an empty text or a trailing comma passes.
    if (!day.empty() && !IsDate(day)) return "dates YYYY-MM-DD separated by commas";
    start = comma + 1;
  }
  return nullptr;
}

// The gift-code request carries the player's code and a signature: only over https.
const char* HttpsAddress(std::string_view t) {
  const char* want = "an https:// address";
  if (t.substr(0, 8) != "https://" || t.size() <= 8 || t.size() > 2048) return want;
  // Only printable ASCII without spaces passes. The unsigned type matters: as a signed char, a
  // byte above 0x7F would be negative.
  for (unsigned char c : t)
    if (c <= 0x20 || c >= 0x7F) return want;
  // A slash straight after the scheme would mean an empty host.
  return t[8] == '/' ? want : nullptr;
}

}  // namespace

// The table is built once and never changed, so pointers and views into it stay valid. Text
// entries leave the range at 0, 0, which is not consulted for them. Order matters a little:
// ClosestKnown settles ties in favour of the earlier entry.
const std::vector<SettingSpec>& Settings::Known() {
  using K = SettingSpec::Kind;
  static const std::vector<SettingSpec> known = {
      {"game.title", K::Text},
      {"game.chat_group_link", K::Text},
      {"ui.transitions", K::Text, 0, 0, Transitions},
      {"data.generated_asset_path", K::Text},
      {"save.autosave_interval", K::Float, 0, 86400},
      {"save.on_quit", K::Bool},
      {"save.on_focus_loss", K::Bool},
      {"audio.enabled", K::Bool},
      {"audio.frequency", K::Int, 8000, 192000},
      {"audio.output_channels", K::Int, 1, 2},
      {"audio.chunk_size", K::Int, 64, 65536},
      {"audio.mix_channels", K::Int, 1, 256},
      {"audio.master_volume", K::Float, 0, 1},
      {"publisher.client_id", K::Text},
      {"publisher.compliance_holidays", K::Text, 0, 0, Holidays},
      {"ads.app_id_android", K::Text},
      {"ads.app_key", K::Text},
      {"ads.latency_min", K::Float, 0, 600},
      {"ads.latency_max", K::Float, 0, 600},
      {"ads.fill_rate", K::Float, 0, 1},
      {"ads.video_length", K::Float, 0, 3600},
      {"ads.video_skip_after", K::Float, 0, 3600},
      {"ads.again_rate", K::Float, 0, 1},
      {"ads.interstitial_close_delay", K::Float, 0, 3600},
      {"ads.interstitial_video_share", K::Float, 0, 1},
      {"ads.interstitial_video_length", K::Float, 0, 3600},
      {"ads.native_video_length", K::Float, 0, 3600},
      {"ads.banner_refresh", K::Float, 0, 86400},
      {"ads.banner_refresh_jitter", K::Float, 0, 3600},
      {"ads.toast_seconds", K::Float, 0, 3600},
      {"ads.user_location", K::Text, 0, 0, Location},
      {"ads.consent_answer", K::Text, 0, 0, Consent},
      {"ads.catalogue", K::Text},
      {"ads.console", K::Text},
      {"platform.app_id", K::Text},
      {"platform.rank_name", K::Text},
      {"platform.game_channel", K::Text},
      {"platform.review_url", K::Text},
      {"platform.update_url", K::Text},
      {"platform.gift_url", K::Text, 0, 0, HttpsAddress},
      {"platform.campaign_url", K::Text},
      {"platform.ca_file", K::Text},
      {"platform.http_timeout_ms", K::Int, 1000, 60000},
      {"resources.art_budget_mb", K::Int, 8, 4096},
  };
  return known;
}

}  // namespace engine
