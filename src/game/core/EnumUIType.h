#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EnumNames.h"

namespace game {

// Every screen of the game. A panel's asset is found by the value's name (UiPanel/<name>).
#define AC_ENUM_UI_TYPES(X) \
  X(none, 0) \
  X(AdsPanel, 101) \
  X(IllustratedBookPanel, 102) \
  X(MainPanel, 103) \
  X(OccupationPanel, 104) \
  X(RankPanel, 105) \
  X(TaskPanel, 106) \
  X(LoginPanel, 107) \
  X(AgreementPanel, 108) \
  X(MessagePanel, 109) \
  X(SportPanel, 110) \
  X(BackPackPanel, 111) \
  X(VideoPanel, 112) \
  X(InterstitialMiniPanel, 113) \
  X(InterstitialFullPanel, 114) \
  X(BannerListPanel, 115) \
  X(NativeListPanel, 116) \
  X(AdsInfoPanel, 117) \
  X(RewardPanel, 118) \
  X(ItemInfoPanel, 119) \
  X(AchievementPanel, 120) \
  X(AchievementInfoPanel, 121) \
  X(TiktokPanel, 122) \
  X(GamePanel, 123) \
  X(HurdlePanel, 124) \
  X(RefusePanel, 125) \
  X(HeadInfoPanel, 126) \
  X(CjModePanel, 127) \
  X(NativeSelectPanel, 128) \
  X(BannerSelectPanel, 129) \
  X(SettingPanel, 130)
enum class EnumUIType : int { AC_ENUM_UI_TYPES(AC_ENUM_VALUE) };

// The value's name as written above ("MainPanel"); the decimal value for an unknown one.
std::string EnumUITypeName(EnumUIType ui);
std::optional<EnumUIType> EnumUITypeFromName(std::string_view name);
// Every panel identifier (none excluded), in value order.
const std::vector<EnumUIType>& AllPanelTypes();

}  // namespace game
