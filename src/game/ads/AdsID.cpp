/*
 * Loads the ad network's app id and key from the settings and checks their form. A malformed value
 * is reported but still stored, so loading never stops the start-up.
 */
#include "game/ads/AdsID.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/settings/Settings.h"

namespace game {

// The length is compared first, so an empty text fails for the 14 and 32 digits asked for here.
// Capital A to F are refused too.
bool AdsID::IsLowerHex(const std::string& text, size_t digits) {
  return text.size() == digits && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

void AdsID::LoadSettings() {
  app_id_android = engine::Settings::GetString(kAppIdSetting);
  app_key = engine::Settings::GetString(kAppKeySetting);
  if (!IsLowerHex(app_id_android, 14))
    engine::Log::Error(std::string("广告 SDK 设置 ") + kAppIdSetting + " 应为 14 位小写十六进制: \"" +
                       app_id_android + "\"");
  // Unlike the app id above, the key is described by its length alone.
  if (!IsLowerHex(app_key, 32))
    engine::Log::Error(std::string("广告 SDK 设置 ") + kAppKeySetting + " 应为 32 位小写十六进制 (现为 " +
                       std::to_string(app_key.size()) + " 个字符)");
}

}  // namespace game
