#pragma once
#include "game/core/UiPanel.h"

namespace game {

class ButtonEx;
class ToggleEx;

// The first panel: title, version, the privacy agreement check box and the join button.
class LoginPanel : public UiPanel {
 public:
  ButtonEx* join_btn = nullptr;   // "JoinButton"
  ButtonEx* agree_tip = nullptr;  // "ContentPanel": opens the agreement text
  ButtonEx* agree_txt = nullptr;  // "AgreeText": the words beside the box tick it too
  ToggleEx* agree_tog = nullptr;  // "AgreeTip": the agreement check box

  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }
  void InitPanel() override;

 private:
  void OnJoin();
};

// The privacy agreement text with its back button.
class AgreementPanel : public UiPanel {
 public:
  ButtonEx* back_Btn = nullptr;
  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }
};

}  // namespace game
