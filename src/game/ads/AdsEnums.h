#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// The ad kinds screens pass to AdsManager; each is also the id of an ad-type row (广告类型).
enum class AdsType : int32_t {
  激励视频 = 601,
  全屏插屏 = 602,
  半屏插屏 = 603,
  Banner = 604,
  原生 = 605,
  纯享视频 = 606,
  可跳过视频 = 607,
  居中视频 = 608,
  毛细小广告 = 609,
  细条小广告 = 610,
  正经小广告 = 611,
  街边小广告 = 612,
  二比一小广告 = 613,
  加粗小广告 = 614,
  特粗小广告 = 615,
  正方小广告 = 616,
  图文大广告 = 617,
  诱人三图 = 618,
  图文并茂大视频 = 619,
  插播小视频 = 620,
  竖屏大视频 = 621,
};

// Which format manager a kind reaches.
bool IsVideoKind(AdsType type);         // 601, 606
bool IsInterstitialKind(AdsType type);  // 602, 603, 607, 608
bool IsBannerKind(AdsType type);        // 604, 609..616
bool IsNativeKind(AdsType type);        // 605, 617..621

// The base formats: the column 五大类型 of the ad-slot table.
enum class BaseAdsType : int32_t { none = 0, 激励视频 = 1, 插屏 = 2, Banner = 3, 原生 = 4 };

// Sub-kinds within a base format (the column 细分类型). Their names are the list screens'
// captions, so ToString gives them exactly as written.
enum class RewardAds : int32_t { none = 0, 激励视频 = 1 };
enum class InterstitialAds : int32_t { none = 0, 全屏 = 1, 弹框 = 2 };
enum class BannerAds : int32_t {
  none = 0,
  BannerW600_H090 = 1,
  BannerW640_H100 = 2,
  BannerW600_H150 = 3,
  BannerW600_H260 = 4,
  BannerW600_H300 = 5,
  BannerW600_H388 = 6,
  BannerW600_H400 = 7,
  BannerW600_H500 = 8,
};
enum class NativeAds : int32_t {
  none = 0,
  左文右图 = 1,
  左图右文 = 2,
  三图原生 = 3,
  上文下图 = 4,
  上图下文 = 5,
  文字浮层 = 6,
  普通原生 = 7,
  竖屏原生 = 8,
};

// Ids of the ad-slot rows: 4, the base format digit, the sub-kind digit, a running number.
enum class AdsIdType : int32_t {
  激励视频 = 41101,
  全屏插屏 = 42101,
  半屏插屏 = 42201,
  Banner600_90 = 43101,
  Banner640_100 = 43201,
  Banner600_150 = 43301,
  Banner600_260 = 43401,
  Banner600_300 = 43501,
  Banner690_388 = 43601,
  Banner600_400 = 43701,
  Banner600_500 = 43801,
  左文右图 = 44101,
  左图右文 = 44102,
  三图原生 = 44201,
  上文下图 = 44301,
  上图下文 = 44302,
  文字浮层 = 44303,
  普通原生 = 44401,
  竖屏原生 = 44501,
};

// Banner heights by name (the developer ad test harness only).
enum class BannerType : int32_t {
  Banner_600_90 = 90,
  Banner_640_100 = 100,
  Banner_600_150 = 150,
  Banner_600_260 = 260,
  Banner_600_300 = 300,
  Banner_690_388 = 388,
  Banner_600_400 = 400,
  Banner_600_500 = 500,
};

// How a native is placed when rendered; the game always uses Common.
enum class NativeShowType : int32_t { Common = 0, Top = 1, Bottom = 2 };

// Value names as written above; "" for a value the enumeration does not have.
std::string_view ToString(AdsType v);
std::string_view ToString(BaseAdsType v);
std::string_view ToString(RewardAds v);
std::string_view ToString(InterstitialAds v);
std::string_view ToString(BannerAds v);
std::string_view ToString(NativeAds v);
std::string_view ToString(AdsIdType v);
std::string_view ToString(NativeShowType v);

}  // namespace game
