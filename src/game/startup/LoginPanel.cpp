/*
 * Wires the controls of the login and agreement panels and lets a player join only with the
 * agreement box ticked. The box's handler stores the tick in the preference "agree", and InitPanel
 * reads it back.
 */
#include "game/startup/LoginPanel.h"

#include <memory>

#include "engine/Node.h"
#include "engine/prefs/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/core/ButtonEx.h"
#include "game/core/MessageData.h"
#include "game/core/Services.h"
#include "game/core/ToggleEx.h"
#include "game/core/UIManager.h"
#include "game/startup/GameManager.h"
#include "game/startup/SignManager.h"

namespace game {

std::vector<ControlRow> LoginPanel::Controls() {
  return {
      Control("JoinButton", join_btn, [this] { OnJoin(); }),
      Control("ContentPanel", agree_tip, Opens(EnumUIType::AgreementPanel)),
      Control("AgreeTip", agree_tog, [](bool on) { engine::Prefs::SetInt("agree", on ? 1 : 0); }),
      Control("AgreeText", agree_txt,
              [this] {
                if (agree_tog) agree_tog->SetIsOn(!agree_tog->isOn());
              }),
  };
}

void LoginPanel::InitPanel() {
  UiPanel::InitPanel();
  // The default of 0 leaves the box clear until an agreement has been stored.
  agree_tog->SetIsOn(engine::Prefs::GetInt("agree", 0) == 1);
}

void LoginPanel::OnJoin() {
  if (!agree_tog->isOn()) {
    auto data = std::make_shared<MessageData>();
    data->Content = "请先确认隐私协议";
    data->ishasRightButton = true;
    if (UIManager* uiManager = Service<UIManager>()) uiManager->OpenUI(EnumUIType::MessagePanel, data);
    return;
  }
  // The order matters: EnterGame may start the compliance check at once, so the kit needs its
  // configuration and callback first. A service that is absent is skipped and the others still
  // run.
  if (SignManager* signManager = Service<SignManager>()) signManager->Init();
  if (AdsManager* adsManager = Service<AdsManager>()) adsManager->Init();
  if (GameManager* gameManager = Service<GameManager>()) gameManager->EnterGame();
}

std::vector<ControlRow> AgreementPanel::Controls() {
  return {AsBack(Control("返回Button", back_Btn, Closes(EnumUIType::AgreementPanel)))};
}

}  // namespace game
