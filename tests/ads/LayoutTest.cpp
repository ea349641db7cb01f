// Layout values, ad sizes, the native layout template and the ad vocabulary.
#include <gtest/gtest.h>

#include "data/TableFixture.h"
#include "game/ads/AdsData.h"
#include "game/ads/AdsEnums.h"
#include "game/ads/Sizi.h"

using namespace game;

namespace {

// Type 3 rows are measured as banners and type 4 rows as natives. Row 43901 has width 0 and ratio
// 0, the two values the height formulas divide by.
const char* kSlots =
    "id,五大类型,细分类型,广告位id,广告名字,宽,高,比例,掉落池1,掉落池2\n"
    "43101,3,1,b1,Banner600_90,600,90,6.667,120,0\n"
    "43601,3,6,b6,Banner690_388,690,388,1.778,120,0\n"
    "43901,3,9,b9,无宽,0,90,0,120,0\n"
    "44301,4,4,n4,上文下图,1080,720,1.5,121,0\n"
    "44401,4,7,n7,普通原生,1080,540,2,121,0\n";

// The scale is 1080 divided by the screen width, and the margins fit 25 divided by that scale,
// truncated: 25 / 1.5 = 16.7 gives 16 at width 720, and 25 / 0.75 = 33.3 gives 33 at 1440. The ad
// width is what two margins leave, 720 - 32 = 688. The last three values do not change with the
// width.
TEST(Sizi, ValuesFollowTheScreenWidth) {
  struct Case {
    int width;
    float scale;
    int margin;
    int adWidth;
  };
  for (const Case& c : {Case{1080, 1.f, 25, 1030}, Case{720, 1.5f, 16, 688}, Case{1440, 0.75f, 33, 1374}}) {
    Sizi::Init(c.width);
    EXPECT_FLOAT_EQ(Sizi::scale, c.scale) << c.width;
    EXPECT_EQ(Sizi::left, c.margin) << c.width;
    EXPECT_EQ(Sizi::right, c.margin) << c.width;
    EXPECT_EQ(Sizi::AdWidth(), c.adWidth) << c.width;
    EXPECT_EQ(Sizi::distance, 20);
    EXPECT_EQ(Sizi::top, 150);
    EXPECT_EQ(Sizi::bottom, 250);
  }
}

TEST(Sizi, BannerAndNativeSizes) {
  TableFixture t(Sheets{{"Ads_广告位类型_Sheet", kSlots}});
  auto& slots = *t.holder.广告位类型Data;
  struct Case {
    int width;
    int slot;
    int banner;      // loaded with the slots
    // This height uses a whole-number quotient, so it differs from the loaded one. For 43601 at
    // width 720, 688 div 690 is 0 and the height becomes 0, while at 1080 the quotient 1030 div
    // 690 is 1 and gives 388.
    int afterClose;  // after the banner's own close button
    // The ad width divided by the slot's ratio, truncated: 1030 / 1.5 = 686.7 gives 686, and 688 /
    // 2 gives 344. The value given for banner rows is not read.
    int native;
  };
  // 1030 / 600 * 90 = 154.5 in float; 90 * (1030 div 600) = 90; 688 / 690 * 388 = 386.9.
  for (const Case& c :
       {Case{1080, 43101, 154, 90, 154}, Case{720, 43101, 103, 90, 103}, Case{1080, 43601, 579, 388, 579},
        Case{720, 43601, 386, 0, 386}, Case{1080, 44301, 0, 0, 686}, Case{720, 44301, 0, 0, 458},
        Case{1080, 44401, 0, 0, 515}, Case{720, 44401, 0, 0, 344}}) {
    // Init sets static values that the height functions use, so it has to run before each case;
    // otherwise the width of the previous case would still apply.
    Sizi::Init(c.width);
    const 广告位类型* row = slots.GetData(c.slot).first;
    ASSERT_NE(row, nullptr);
    // The row's own type decides which columns of the case are checked, so a native row's zeros
    // under banner are placeholders and not expected heights.
    if (row->五大类型() == 3) {
      EXPECT_EQ(Sizi::BannerHeight(*row), c.banner) << c.width << " " << c.slot;
      EXPECT_EQ(Sizi::BannerHeightAfterClose(*row), c.afterClose) << c.width << " " << c.slot;
    } else {
      EXPECT_EQ(Sizi::NativeHeight(*row), c.native) << c.width << " " << c.slot;
    }
  }
  // A slot without a width or ratio asks for no height instead of dividing by zero.
  Sizi::Init(1080);
  const 广告位类型* blank = slots.GetData(43901).first;
  EXPECT_EQ(Sizi::BannerHeight(*blank), 0);
  EXPECT_EQ(Sizi::BannerHeightAfterClose(*blank), 0);
  EXPECT_EQ(Sizi::NativeHeight(*blank), 0);
}

TEST(NativeData, DefaultsOfTheTemplate) {
  // The parent frame follows the screen: it starts at a quarter of the height, 2340 / 4 = 585, and
  // takes half of it, 1170, over the full width.
  NativeData d(1080, 2340);
  struct Case {
    const char* name;
    // A reference into d, not a copy, so d has to outlive the cases.
    const ATNativeItemPropertyData& p;
    int x, y, w, h;
    const char* bg;
    const char* text;
    int size;
  };
  for (const Case& c : {
           Case{"parent", d.parentProperty, 0, 585, 1080, 1170, "#ffffff", "#000000", 17},
           Case{"adLogo", d.adLogoProperty, 0, 0, 90, 60, "#ffffff", "#000000", 17},
           Case{"appIcon", d.appIconProperty, 0, 100, 180, 150, "#ffffff", "#000000", 17},
           Case{"ctaButton", d.ctaButtonProperty, 0, 400, 900, 150, "#ff21bcab", "#ffffff", 17},
           Case{"desc", d.descProperty, 180, 250, 700, 140, "#ffffff", "#777777", 10},
           Case{"mainImage", d.mainImageProperty, 180, 20, 700, 290, "#ffffff", "#000000", 17},
           Case{"title", d.titleProperty, 0, 300, 180, 150, "#ffffff", "#000000", 12},
           Case{"dislikeButton", d.dislikeButtonProperty, 825, 0, 75, 75, "#00000000", "#000000", 12},
       }) {
    EXPECT_EQ(c.p.x, c.x) << c.name;
    EXPECT_EQ(c.p.y, c.y) << c.name;
    EXPECT_EQ(c.p.width, c.w) << c.name;
    EXPECT_EQ(c.p.height, c.h) << c.name;
    EXPECT_EQ(c.p.bgcolor, c.bg) << c.name;
    EXPECT_EQ(c.p.textcolor, c.text) << c.name;
    EXPECT_EQ(c.p.textsize, c.size) << c.name;
    EXPECT_TRUE(c.p.usesPixel) << c.name;
  }
  // Odd screen sizes: halves and quarters are truncated.
  NativeData odd(721, 1283);
  EXPECT_EQ(odd.parentProperty.y, 320);
  EXPECT_EQ(odd.parentProperty.height, 641);
  EXPECT_EQ(odd.parentProperty.width, 721);
}

TEST(AdVocabulary, KindsReachTheirFormat) {
  // 601..621 in order: V video, I interstitial, B banner, N native.
  const std::string formats = "VIIBNVIIBBBBBBBBNNNNN";
  for (int k = 601; k <= 621; ++k) {
    // Kind 601 reads index 0 and 621 reads index 20. As all four predicates are compared with the
    // same letter, each kind must belong to exactly one format.
    char f = formats[size_t(k - 601)];
    AdsType t = AdsType(k);
    EXPECT_EQ(IsVideoKind(t), f == 'V') << k;
    EXPECT_EQ(IsInterstitialKind(t), f == 'I') << k;
    EXPECT_EQ(IsBannerKind(t), f == 'B') << k;
    EXPECT_EQ(IsNativeKind(t), f == 'N') << k;
  }
  // 600 and 622 are the direct neighbours of the valid range, which catches a bound that is off by
  // one.
  for (int k : {0, 600, 622, 699}) {
    AdsType t = AdsType(k);
    EXPECT_FALSE(IsVideoKind(t) || IsInterstitialKind(t) || IsBannerKind(t) || IsNativeKind(t)) << k;
  }
}

TEST(AdVocabulary, CaptionsAndNames) {
  EXPECT_EQ(ToString(BannerAds(1)), "BannerW600_H090");
  EXPECT_EQ(ToString(BannerAds(6)), "BannerW600_H388");
  EXPECT_EQ(ToString(NativeAds(8)), "竖屏原生");
  EXPECT_EQ(ToString(NativeAds(1)), "左文右图");
  EXPECT_EQ(ToString(InterstitialAds(2)), "弹框");
  EXPECT_EQ(ToString(AdsType(619)), "图文并茂大视频");
  EXPECT_EQ(ToString(AdsIdType(43601)), "Banner690_388");
  EXPECT_EQ(ToString(BaseAdsType(4)), "原生");
  // A value outside the enum gives an empty text rather than a failure.
  EXPECT_EQ(ToString(NativeAds(9)), "");
  // These numbers carry meaning outside the enum: 388 is the banner's height, and the AdsIdType
  // values are slot ids of the same kind as those in the table.
  EXPECT_EQ(int(BannerType::Banner_690_388), 388);
  EXPECT_EQ(int(AdsIdType::竖屏原生), 44501);
}

}  // namespace
