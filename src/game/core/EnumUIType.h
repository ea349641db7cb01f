#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Every screen of the game. A panel's asset is found by the value's name (UiPanel/<name>).
enum class EnumUIType : int {
  none = 0,
  AdsPanel = 101,
  IllustratedBookPanel = 102,
  MainPanel = 103,
  OccupationPanel = 104,
  RankPanel = 105,
  TaskPanel = 106,
  LoginPanel = 107,
  AgreementPanel = 108,
  MessagePanel = 109,
  SportPanel = 110,
  BackPackPanel = 111,
  VideoPanel = 112,
  InterstitialMiniPanel = 113,
  InterstitialFullPanel = 114,
  BannerListPanel = 115,
  NativeListPanel = 116,
  AdsInfoPanel = 117,
  RewardPanel = 118,
  ItemInfoPanel = 119,
  AchievementPanel = 120,
  AchievementInfoPanel = 121,
  TiktokPanel = 122,
  GamePanel = 123,
  HurdlePanel = 124,
  RefusePanel = 125,
  HeadInfoPanel = 126,
  CjModePanel = 127,
  NativeSelectPanel = 128,
  BannerSelectPanel = 129,
  SettingPanel = 130,
};

// The value's name as written above ("MainPanel"); the decimal value for an unknown one.
std::string EnumUITypeName(EnumUIType ui);
std::optional<EnumUIType> EnumUITypeFromName(std::string_view name);
// Every panel identifier (none excluded), in value order.
const std::vector<EnumUIType>& AllPanelTypes();

}  // namespace game
