#pragma once
#include <string>

namespace game {

// The ad network's identifiers of this game, from the build settings "ads.app_id_android" and
// "ads.app_key". The key is a secret of the account: it is handed to the SDK and never written.
class AdsID {
 public:
  AdsID() = delete;

  static inline const std::string Chanel = "TapTap";
  static inline std::string app_id_android;  // 14 lowercase hexadecimal digits
  static inline std::string app_key;         // 32 lowercase hexadecimal digits

  static constexpr const char* kAppIdSetting = "ads.app_id_android";
  static constexpr const char* kAppKeySetting = "ads.app_key";

  // Reads both settings; an error line names a missing or malformed one (never the key's value).
  static void LoadSettings();
  // `text` is exactly `digits` lowercase hexadecimal digits.
  static bool IsLowerHex(const std::string& text, size_t digits);
};

}  // namespace game
