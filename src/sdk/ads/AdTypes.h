#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/EnumNames.h"

namespace sdk::ads {

// --- sizes and places

// A size handed with a load request. Without `usesPixel` the numbers are density-independent
// units; this network runs at one unit per screen pixel, so both read as screen pixels.
struct AdSize {
  int width = 0;
  int height = 0;
  bool usesPixel = false;
};

// A rectangle on the screen (origin top left, y down), in the same units as AdSize.
struct AdRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool usesPixel = false;
};

// A value of a load request's extras.
using ExtraValue = std::variant<int, double, bool, std::string, AdSize>;
// Extras of a load request (banner and native sizes, the caller's own keys).
using LoadExtras = std::map<std::string, ExtraValue>;
// Extra data of a placement that the network echoes back in its callback information.
using LocalExtra = std::map<std::string, std::string>;

// Keys of the load extras understood by the network.
namespace extra {
inline constexpr const char* kBannerAdSize = "banner_ad_size_struct";
inline constexpr const char* kInlineAdaptiveWidth = "inline_adaptive_width";
inline constexpr const char* kInlineAdaptiveOrientation = "inline_adaptive_orientation";
inline constexpr const char* kNativeAdSize = "native_ad_size_struct";
// Plain width and height keys, read when no size record is given.
inline constexpr const char* kWidth = "key_width";
inline constexpr const char* kHeight = "key_height";
}  // namespace extra

// An extra as a whole number: an int, a double cut to an int or a number in a string; else 0.
int ExtraInt(const ExtraValue& v);
// The size a load's extras ask for: a positive size record under `sizeKey`, else positive
// key_width and key_height; none when neither is there, the format then picks its default.
std::optional<AdSize> RequestedSize(const LoadExtras& extras, const char* sizeKey);

// Values of kInlineAdaptiveOrientation.
enum class AdOrientation : int { Current = 0, Portrait = 1, Landscape = 2 };

// Keys and values of a native render's options.
namespace render {
inline constexpr const char* kAdaptiveHeight = "AdaptiveHeight";
inline constexpr const char* kPosition = "Position";
inline constexpr const char* kTop = "Top";
inline constexpr const char* kBottom = "Bottom";
}  // namespace render

// --- native layouts

// How a native placement arranges its parts; each placement's layout is set in the network's
// console. `Standard` is the layout of a placement the console says nothing about.
#define AC_NATIVE_STYLES(X)           \
  X(TextLeftImageRight, "左文右图") \
  X(ImageLeftTextRight, "左图右文") \
  X(ThreeImages, "三图原生")        \
  X(TextAboveImage, "上文下图")     \
  X(ImageAboveText, "上图下文")     \
  X(TextOverlay, "文字浮层")        \
  X(Standard, "普通原生")           \
  X(Portrait, "竖屏原生")
enum class NativeStyle { AC_NATIVE_STYLES(AC_ENUM_MEMBER) };
#define AC_NATIVE_STYLE_VALUE(name, label) NativeStyle::name,
inline constexpr NativeStyle kNativeStyles[] = {AC_NATIVE_STYLES(AC_NATIVE_STYLE_VALUE)};
#undef AC_NATIVE_STYLE_VALUE
// The console's name of a layout ("左文右图" ...).
const char* NativeStyleName(NativeStyle style);
std::optional<NativeStyle> NativeStyleFromName(const std::string& name);

// --- formats

#define AC_AD_FORMATS(X) X(RewardedVideo, 0) X(Interstitial, 1) X(Banner, 2) X(Native, 3)
enum class AdFormat { AC_AD_FORMATS(AC_ENUM_VALUE) };
const char* FormatName(AdFormat format);

// --- location and consent

// Answers of the user-location query.
inline constexpr int kLocationUnknown = 0;
inline constexpr int kLocationInEu = 1;
inline constexpr int kLocationOutsideEu = 2;

// Data-protection consent levels.
enum class ConsentLevel : int { Personalized = 0, Nonpersonalized = 1, Unknown = 2 };

// --- event records

// What the network tells about the ad (or ad source) a callback concerns. Convertible to a
// map of texts and to JSON text.
struct CallbackInfo {
  std::string id;            // request id of the load, or impression id of the show
  std::string adunitId;      // the placement id
  std::string adunitFormat;  // "RewardedVideo", "Interstitial", "Banner", "Native"
  int networkFirmId = 0;     // the ad source's network
  std::string networkName;
  std::string adsourceId;
  int adsourceIndex = -1;    // place of the source in the placement's waterfall
  double adsourcePrice = 0;  // eCPM
  std::string currency = "CNY";
  std::string precision;   // "exact" for a bid, "estimated" for a waterfall price
  std::string advertiser;  // name of the advertiser of the creative, when one is chosen
  std::string creativeId;
  std::string scenarioId;
  LocalExtra userExtra;  // the placement's local extra data

  std::map<std::string, std::string> ToMap() const;
  std::string ToJson() const;
};

// The record of every callback: the placement and the callback information.
struct AdEvent {
  std::string placementId;
  CallbackInfo callbackInfo;
};

// The record of a failure callback; codes and messages are texts, as the network reports them.
struct AdErrorEvent : AdEvent {
  std::string errorCode;
  std::string errorMessage;
};

}  // namespace sdk::ads
