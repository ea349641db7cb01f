/*
 * Sorts ad kinds into the four format groups and turns enumerators into their names. The group
 * tests split the values 601 to 621 without overlap, so a caller may test them in any order, and a
 * number outside that range belongs to no group. The names come from one macro that spells the
 * enumerator itself, so text and code cannot drift apart.
 */
#include "game/ads/AdsEnums.h"

namespace game {

bool IsVideoKind(AdsType type) { return type == AdsType::激励视频 || type == AdsType::纯享视频; }

bool IsInterstitialKind(AdsType type) {
  return type == AdsType::全屏插屏 || type == AdsType::半屏插屏 || type == AdsType::可跳过视频 ||
         type == AdsType::居中视频;
}

// Compared as numbers because the banner kinds are one early value and a later run: 604 and 612
// pass, while 608 and 617 do not. A new kind needs its number checked against these bounds.
bool IsBannerKind(AdsType type) {
  int v = int(type);
  return v == 604 || (v >= 609 && v <= 616);
}

// The run starts right after the last banner kind: 616 is a banner, 617 a native.
bool IsNativeKind(AdsType type) {
  int v = int(type);
  return v == 605 || (v >= 617 && v <= 621);
}

// #V turns the enumerator's spelling into a string literal, so renaming an enumerator also changes
// the text that ToString returns. Literals live as long as the program, which keeps the returned
// string_view valid.
#define AC_NAME(E, V) \
  case E::V:          \
    return #V

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// new one without a name.
std::string_view ToString(AdsType v) {
  switch (v) {
    AC_NAME(AdsType, 激励视频);
    AC_NAME(AdsType, 全屏插屏);
    AC_NAME(AdsType, 半屏插屏);
    AC_NAME(AdsType, Banner);
    AC_NAME(AdsType, 原生);
    AC_NAME(AdsType, 纯享视频);
    AC_NAME(AdsType, 可跳过视频);
    AC_NAME(AdsType, 居中视频);
    AC_NAME(AdsType, 毛细小广告);
    AC_NAME(AdsType, 细条小广告);
    AC_NAME(AdsType, 正经小广告);
    AC_NAME(AdsType, 街边小广告);
    AC_NAME(AdsType, 二比一小广告);
    AC_NAME(AdsType, 加粗小广告);
    AC_NAME(AdsType, 特粗小广告);
    AC_NAME(AdsType, 正方小广告);
    AC_NAME(AdsType, 图文大广告);
    AC_NAME(AdsType, 诱人三图);
    AC_NAME(AdsType, 图文并茂大视频);
    AC_NAME(AdsType, 插播小视频);
    AC_NAME(AdsType, 竖屏大视频);
  }
  // Reached when a number cast to the enum matches no enumerator, such as 622.
  return "";
}

std::string_view ToString(BaseAdsType v) {
  switch (v) {
    AC_NAME(BaseAdsType, none);
    AC_NAME(BaseAdsType, 激励视频);
    AC_NAME(BaseAdsType, 插屏);
    AC_NAME(BaseAdsType, Banner);
    AC_NAME(BaseAdsType, 原生);
  }
  return "";
}

std::string_view ToString(RewardAds v) {
  switch (v) {
    AC_NAME(RewardAds, none);
    AC_NAME(RewardAds, 激励视频);
  }
  return "";
}

std::string_view ToString(InterstitialAds v) {
  switch (v) {
    AC_NAME(InterstitialAds, none);
    AC_NAME(InterstitialAds, 全屏);
    AC_NAME(InterstitialAds, 弹框);
  }
  return "";
}

// These spellings differ from those of AdsIdType: the 388 banner is BannerW600_H388 here and
// Banner690_388 there, so the two texts cannot stand in for each other.
std::string_view ToString(BannerAds v) {
  switch (v) {
    AC_NAME(BannerAds, none);
    AC_NAME(BannerAds, BannerW600_H090);
    AC_NAME(BannerAds, BannerW640_H100);
    AC_NAME(BannerAds, BannerW600_H150);
    AC_NAME(BannerAds, BannerW600_H260);
    AC_NAME(BannerAds, BannerW600_H300);
    AC_NAME(BannerAds, BannerW600_H388);
    AC_NAME(BannerAds, BannerW600_H400);
    AC_NAME(BannerAds, BannerW600_H500);
  }
  return "";
}

std::string_view ToString(NativeAds v) {
  switch (v) {
    AC_NAME(NativeAds, none);
    AC_NAME(NativeAds, 左文右图);
    AC_NAME(NativeAds, 左图右文);
    AC_NAME(NativeAds, 三图原生);
    AC_NAME(NativeAds, 上文下图);
    AC_NAME(NativeAds, 上图下文);
    AC_NAME(NativeAds, 文字浮层);
    AC_NAME(NativeAds, 普通原生);
    AC_NAME(NativeAds, 竖屏原生);
  }
  return "";
}

// Several names also occur in NativeAds with other numbers: 左文右图 is 1 there and 44101 here.
std::string_view ToString(AdsIdType v) {
  switch (v) {
    AC_NAME(AdsIdType, 激励视频);
    AC_NAME(AdsIdType, 全屏插屏);
    AC_NAME(AdsIdType, 半屏插屏);
    AC_NAME(AdsIdType, Banner600_90);
    AC_NAME(AdsIdType, Banner640_100);
    AC_NAME(AdsIdType, Banner600_150);
    AC_NAME(AdsIdType, Banner600_260);
    AC_NAME(AdsIdType, Banner600_300);
    AC_NAME(AdsIdType, Banner690_388);
    AC_NAME(AdsIdType, Banner600_400);
    AC_NAME(AdsIdType, Banner600_500);
    AC_NAME(AdsIdType, 左文右图);
    AC_NAME(AdsIdType, 左图右文);
    AC_NAME(AdsIdType, 三图原生);
    AC_NAME(AdsIdType, 上文下图);
    AC_NAME(AdsIdType, 上图下文);
    AC_NAME(AdsIdType, 文字浮层);
    AC_NAME(AdsIdType, 普通原生);
    AC_NAME(AdsIdType, 竖屏原生);
  }
  return "";
}

std::string_view ToString(NativeShowType v) {
  switch (v) {
    AC_NAME(NativeShowType, Common);
    AC_NAME(NativeShowType, Top);
    AC_NAME(NativeShowType, Bottom);
  }
  return "";
}

#undef AC_NAME

}  // namespace game
