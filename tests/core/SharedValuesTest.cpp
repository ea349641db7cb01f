#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "game/core/EnumUIType.h"
#include "game/core/EventType.h"
#include "game/core/SharedValues.h"
#include "game/player/WorkType.h"
#include "sdk/ads/AdTypes.h"

namespace game {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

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
  EXPECT_EQ(EnumUITypeFromName("cjmodepanel"), std::nullopt);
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
  EXPECT_STREQ(sdk::ads::FormatName(sdk::ads::AdFormat(7)), "");
}

}  // namespace
}  // namespace game
