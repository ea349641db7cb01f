/*
 * Binds the login screen's controls and gates entry on the agreement toggle, whose state is kept
 * in the preference "agree". Joining without it opens a message dialog; with it, the sign-in and
 * ads managers are initialised before the game is entered.
 */
#include "game/core/LoginPanel.h"

#include <memory>

#include "engine/prefs/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/core/ButtonEx.h"
#include "game/core/GameManager.h"
#include "game/core/MessageData.h"
#include "game/core/SignManager.h"
#include "game/core/ToggleEx.h"
#include "game/core/UIManager.h"

namespace game {

void LoginPanel::InitPanel() {
  UiPanel::InitPanel();
  join_btn = FindControl<ButtonEx>("JoinButton");
  if (join_btn) {
    // Clearing first keeps one handler per control if InitPanel runs again.
    join_btn->onClick.RemoveAllListeners();
    join_btn->onClick.AddListener([this] { OnJoin(); });
  }
  agree_tip = FindControl<ButtonEx>("ContentPanel");
  if (agree_tip) {
    agree_tip->onClick.RemoveAllListeners();
    agree_tip->onClick.AddListener([] {
      if (UIManager::Instance) UIManager::Instance->OpenUI(EnumUIType::AgreementPanel);
    });
  }
  agree_tog = FindControl<ToggleEx>("AgreeTip");
  if (agree_tog) {
    agree_tog->onValueChanged.RemoveAllListeners();
    agree_tog->onValueChanged.AddListener([](bool on) { engine::Prefs::SetInt("agree", on ? 1 : 0); });
    // A preference never saved reads as 0, so the toggle starts off.
    agree_tog->SetIsOn(engine::Prefs::GetInt("agree", 0) == 1);
  }
}

void LoginPanel::OnJoin() {
  // A missing toggle counts as no consent.
  if (!agree_tog || !agree_tog->isOn()) {
    auto data = std::make_shared<MessageData>();
    data->Content = "请先确认隐私协议";
    data->ishasRightButton = true;
    if (UIManager::Instance) UIManager::Instance->OpenUI(EnumUIType::MessagePanel, data);
    return;
  }
  // Comes ahead of EnterGame, which may call Sign on this manager.
  if (SignManager::ins) SignManager::ins->Init();
  if (AdsManager::ins) AdsManager::ins->Init();
  if (GameManager::ins) GameManager::ins->EnterGame();
}

std::vector<ControlRow> AgreementPanel::Controls() {
  return {Control("返回Button", back_Btn, Closes(EnumUIType::AgreementPanel))};
}

}  // namespace game
