// Every setting the program reads, with its kind and the values it accepts. config/settings.toml
// documents the same keys (a test keeps the two in step).
#include "engine/settings/Settings.h"

namespace engine {

const std::vector<SettingSpec>& Settings::Known() {
  using K = SettingSpec::Kind;
  static const std::vector<SettingSpec> known = {
      {"game.title", K::Text},
      {"game.chat_group_link", K::Text},
      {"ui.transitions", K::Text},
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
      {"publisher.compliance_holidays", K::Text},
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
      {"ads.user_location", K::Text},
      {"ads.consent_answer", K::Text},
      {"ads.catalogue", K::Text},
      {"ads.console", K::Text},
      {"platform.app_id", K::Text},
      {"platform.rank_name", K::Text},
      {"platform.game_channel", K::Text},
      {"platform.review_url", K::Text},
      {"platform.update_url", K::Text},
      {"platform.gift_url", K::Text},
      {"platform.campaign_url", K::Text},
      {"platform.ca_file", K::Text},
      {"platform.http_timeout_ms", K::Int, 1000, 60000},
      {"resources.art_budget_mb", K::Int, 8, 4096},
  };
  return known;
}

}  // namespace engine
