#include "game/core/EnumUIType.h"

#include <array>
#include <utility>

namespace game {
namespace {
using E = EnumUIType;
constexpr std::array<std::pair<E, const char*>, 31> kNames{{
    {E::none, "none"},
    {E::AdsPanel, "AdsPanel"},
    {E::IllustratedBookPanel, "IllustratedBookPanel"},
    {E::MainPanel, "MainPanel"},
    {E::OccupationPanel, "OccupationPanel"},
    {E::RankPanel, "RankPanel"},
    {E::TaskPanel, "TaskPanel"},
    {E::LoginPanel, "LoginPanel"},
    {E::AgreementPanel, "AgreementPanel"},
    {E::MessagePanel, "MessagePanel"},
    {E::SportPanel, "SportPanel"},
    {E::BackPackPanel, "BackPackPanel"},
    {E::VideoPanel, "VideoPanel"},
    {E::InterstitialMiniPanel, "InterstitialMiniPanel"},
    {E::InterstitialFullPanel, "InterstitialFullPanel"},
    {E::BannerListPanel, "BannerListPanel"},
    {E::NativeListPanel, "NativeListPanel"},
    {E::AdsInfoPanel, "AdsInfoPanel"},
    {E::RewardPanel, "RewardPanel"},
    {E::ItemInfoPanel, "ItemInfoPanel"},
    {E::AchievementPanel, "AchievementPanel"},
    {E::AchievementInfoPanel, "AchievementInfoPanel"},
    {E::TiktokPanel, "TiktokPanel"},
    {E::GamePanel, "GamePanel"},
    {E::HurdlePanel, "HurdlePanel"},
    {E::RefusePanel, "RefusePanel"},
    {E::HeadInfoPanel, "HeadInfoPanel"},
    {E::CjModePanel, "CjModePanel"},
    {E::NativeSelectPanel, "NativeSelectPanel"},
    {E::BannerSelectPanel, "BannerSelectPanel"},
    {E::SettingPanel, "SettingPanel"},
}};
}  // namespace

std::string EnumUITypeName(EnumUIType ui) {
  for (auto& [v, n] : kNames)
    if (v == ui) return n;
  return std::to_string(int(ui));
}

std::optional<EnumUIType> EnumUITypeFromName(std::string_view name) {
  for (auto& [v, n] : kNames)
    if (name == n) return v;
  return std::nullopt;
}

const std::vector<EnumUIType>& AllPanelTypes() {
  static const std::vector<EnumUIType> all = [] {
    std::vector<EnumUIType> v;
    for (auto& [e, n] : kNames)
      if (e != E::none) v.push_back(e);
    return v;
  }();
  return all;
}

}  // namespace game
