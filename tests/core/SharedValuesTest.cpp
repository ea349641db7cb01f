/*
 * Pins down the small value helpers that the game and the ad code share: float to integer
 * conversion, clamped addition, and the conversions between enum values and their names. The
 * numeric tests run tables of edge cases. The name tests send listed values to text and back, then
 * feed in numbers and strings outside the list to fix what each conversion falls back to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "game/core/EnumUIType.h"
#include "game/core/EventType.h"
#include "game/core/SharedValues.h"
#include "game/core/UiSounds.h"
#include "game/player/WorkType.h"
#include "sdk/ads/AdCatalogue.h"
#include "sdk/ads/AdTypes.h"

namespace game {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The big inputs are neighbouring floats around the limits of int32_t. 2147483520 is the largest
// float below 2^31 and converts, while 2^31 itself gives 0. At the other end -2^31 fits exactly,
// and the next float down, -2147483904, gives 0. Casting a float that does not fit is undefined in
// C++, so such values need their own answer.
TEST(SharedValues, TruncGoesTowardZeroAndIsZeroForWhatNoIntegerHolds) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float in;
    int32_t out;
  } cases[] = {
      {2.9f, 2},         {-2.9f, -2},         {0.f, 0},          {-0.f, 0},
      {2147483520.f, 2147483520},             {-2147483648.f, kMin},
      {2147483648.f, 0}, {-2147483904.f, 0},  {inf, 0},          {-inf, 0},
      {std::nanf(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Trunc(c.in), c.out) << c.in;
}

// {kMin, kMax} sums to -1 without overflow, so large operands alone must not trigger the clamp.
TEST(SharedValues, SaturatingAddStopsAtTheEndsOfTheRange) {
  struct Case {
    int32_t a, b, sum;
  } cases[] = {
      {1, 2, 3}, {kMax, 1, kMax}, {kMax, kMax, kMax}, {kMin, -1, kMin}, {kMin, kMax, -1}, {-5, 3, -2},
  };
  for (const auto& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

// Each enum's names are made from the same list as its values: every value has its own name back,
// and a number that is no value gets its decimal form (or nothing) rather than a wrong name.
TEST(EnumNames, EveryValueHasItsNameAndUnknownValuesTheirNumber) {
  EXPECT_EQ(EnumUITypeName(EnumUIType::none), "none");
  EXPECT_EQ(EnumUITypeName(EnumUIType::SettingPanel), "SettingPanel");
  EXPECT_EQ(EnumUITypeName(EnumUIType(999)), "999");
  EXPECT_EQ(EnumUITypeFromName("CjModePanel"), EnumUIType::CjModePanel);
  // The lookup is case-sensitive.
  EXPECT_EQ(EnumUITypeFromName("cjmodepanel"), std::nullopt);
  // The loop below only covers what the list holds, so the fixed count is what notices a lost
  // entry. A new panel type has to raise it.
  EXPECT_EQ(AllPanelTypes().size(), 30u);
  for (EnumUIType ui : AllPanelTypes()) EXPECT_EQ(EnumUITypeFromName(EnumUITypeName(ui)), ui);

  EXPECT_EQ(EventTypeName(EventType::None), "None");
  EXPECT_EQ(EventTypeName(EventType::UiChange), "UiChange");
  EXPECT_EQ(EventTypeName(EventType::TjChange), "TjChange");
  EXPECT_EQ(EventTypeName(EventType(42)), "42");

  EXPECT_EQ(WorkTypeName(WorkType::none), "none");
  EXPECT_EQ(WorkTypeName(WorkType::广告黑客), "广告黑客");
  EXPECT_EQ(WorkTypeName(WorkType::休闲玩家), "休闲玩家");
  EXPECT_EQ(WorkTypeName(WorkType(2999)), "2999");

  EXPECT_STREQ(sdk::ads::FormatName(sdk::ads::AdFormat::RewardedVideo), "RewardedVideo");
  EXPECT_STREQ(sdk::ads::FormatName(sdk::ads::AdFormat::Native), "Native");
  // This conversion returns a C string and gives an empty one for an unknown format, not the
  // number.
  EXPECT_STREQ(sdk::ads::FormatName(sdk::ads::AdFormat(7)), "");
}

// Enums whose names are labels: each value has its own label and reads back from it; a value
// outside the list gets the documented stand-in.
TEST(EnumNames, LabelledValuesReadBackAndUnknownOnesGetTheirStandIn) {
  using sdk::ads::CreativeKind;
  using sdk::ads::NativeStyle;
  ASSERT_EQ(std::size(sdk::ads::kNativeStyles), 8u);
  for (NativeStyle s : sdk::ads::kNativeStyles)
    EXPECT_EQ(sdk::ads::NativeStyleFromName(sdk::ads::NativeStyleName(s)), s) << sdk::ads::NativeStyleName(s);
  EXPECT_STREQ(sdk::ads::NativeStyleName(NativeStyle::ThreeImages), "三图原生");
  // An unknown style still gets a label that can be shown, while an unknown label reads back as
  // nothing.
  EXPECT_STREQ(sdk::ads::NativeStyleName(NativeStyle(99)), "普通原生");
  EXPECT_EQ(sdk::ads::NativeStyleFromName("四图原生"), std::nullopt);

  struct Kind {
    CreativeKind kind;
    const char* name;
  } kinds[] = {{CreativeKind::Image, "image"},
               {CreativeKind::ThreeImages, "three_images"},
               {CreativeKind::TextOverlay, "text_overlay"},
               {CreativeKind::Video, "video"},
               {CreativeKind::PortraitVideo, "portrait_video"}};
  for (const auto& k : kinds) {
    EXPECT_STREQ(sdk::ads::CreativeKindName(k.kind), k.name);
    EXPECT_EQ(sdk::ads::CreativeKindFromName(k.name), k.kind);
  }
  EXPECT_EQ(sdk::ads::CreativeKindFromName(""), std::nullopt);
  EXPECT_EQ(sdk::ads::CreativeKindFromName("Video"), std::nullopt);
  EXPECT_STREQ(sdk::ads::CreativeKindName(CreativeKind(9)), "image");

  ASSERT_EQ(std::size(kFeelSounds), 7u);
  EXPECT_STREQ(FeelSoundName(FeelSound::Reward), "Effect/音效_奖励");
  EXPECT_STREQ(FeelSoundName(FeelSound::Disabled), "Effect/音效_按钮禁用");
  // An unknown value falls back to the click sound, so the caller still gets a sound name.
  EXPECT_STREQ(FeelSoundName(FeelSound(42)), kClickSound);
}

}  // namespace
}  // namespace game
