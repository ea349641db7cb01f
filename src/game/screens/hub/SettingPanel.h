#pragma once
#include <memory>

#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"

namespace game {

// The settings: music and effect switches and volumes, the platform account, the gift code,
// the notice board with its red dot, the privacy agreement and the version.
class SettingPanel : public UiPanel {
 public:
  ButtonEx* backBtn = nullptr;
  ToggleEx* musicTog = nullptr;
  SliderEx* musicSlider = nullptr;
  ToggleEx* effectTog = nullptr;
  SliderEx* effectSlider = nullptr;
  engine::Text* account_txt = nullptr;
  ButtonEx* login_btn = nullptr;
  ButtonEx* logout_btn = nullptr;
  InputFieldEx* giftInput = nullptr;
  ButtonEx* send_btn = nullptr;
  engine::Text* giftTip_txt = nullptr;
  ButtonEx* notice_btn = nullptr;
  engine::Image* redDot = nullptr;
  ButtonEx* agreement_btn = nullptr;

  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }
  void OpenPanel() override;
  void OnDestroy() override;

  // Shows the account as it stands (nickname or not logged in) and what a login allows.
  void ShowAccount();

 private:
  void ShowAudio();
  void Login();
  void Logout();
  void SendGiftCode();
  void CheckNotices();
  void OpenNotices();
  // Platform answers arriving after the panel is gone do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
