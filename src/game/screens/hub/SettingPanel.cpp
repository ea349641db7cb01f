/*
 * Binds the settings controls to the audio service and the platform account service, and redraws
 * them each time the panel opens. Changes to a switch or slider go straight to the audio service.
 * Login, logout and gift code requests are asynchronous, and their answers come back through
 * ShowAccount(), which derives the buttons and the hint from the current account. Each callback
 * holds a weak_ptr to alive_ and does nothing once that has expired, since it also captures the
 * raw panel pointer.
 */
#include "game/screens/hub/SettingPanel.h"

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ButtonEx.h"
#include "game/core/InputFieldEx.h"
#include "game/core/Services.h"
#include "game/core/SliderEx.h"
#include "game/core/ToggleEx.h"
#include "game/core/UIManager.h"
#include "game/platform/TapTapManager.h"
#include "game/screens/feel/BadgeManager.h"

namespace game {
namespace {
// Looked up at each call, so no pointer is kept between calls; callers test for null before using
// the result.
AudioManager* Audio() { return Service<AudioManager>(); }
TapTapManager* Platform() { return Service<TapTapManager>(); }
constexpr engine::Color kTipGood{61, 190, 139, 255};
constexpr engine::Color kTipBad{241, 89, 44, 255};
constexpr engine::Color kTipQuiet{138, 147, 176, 255};
constexpr const char* kLoginFirst = "登录 TapTap 后即可兑换礼包码";
}  // namespace

std::vector<ControlRow> SettingPanel::Controls() {
  return {
      Control("backButton", backBtn, Closes(EnumUIType::SettingPanel)),
      Control("MusicToggle", musicTog,
              [](bool on) {
                if (Audio()) Audio()->Switch_music(on);
              }),
      Control("MusicSlider", musicSlider,
              [](float v) {
                if (Audio()) Audio()->SetBgVolumeRatio(v);
              }),
      Control("EffectToggle", effectTog,
              [](bool on) {
                if (Audio()) Audio()->Switch_effect(on);
              }),
      Control("EffectSlider", effectSlider,
              [](float v) {
                if (Audio()) Audio()->SetEffectVolumeRatio(v);
              }),
      Control("AccountText", account_txt),
      Control("LoginButton", login_btn, [this] { Login(); }),
      Control("LogoutButton", logout_btn, [this] { Logout(); }),
      Control("GiftCodeInput", giftInput),
      Control("SendButton", send_btn, [this] { SendGiftCode(); }),
      Control("GiftCodeTip", giftTip_txt),
      Control("NoticeButton", notice_btn, [this] { OpenNotices(); }),
      Control("RedDot", redDot),
      Control("AgreementButton", agreement_btn, Opens(EnumUIType::AgreementPanel)),
  };
}

void SettingPanel::OpenPanel() {
  UiPanel::OpenPanel();
  ShowAudio();
  // Cleared before ShowAccount(), which writes the login hint only over an empty tip or over that
  // same hint. A result left from the last visit would otherwise stay.
  giftTip_txt->text = "";
  ShowAccount();
  CheckNotices();
}

void SettingPanel::OnDestroy() {
  *alive_ = false;
  UiPanel::OnDestroy();
}

void SettingPanel::ShowAudio() {
  AudioManager* a = Audio();
  if (!a) return;
  // The controls show the stored settings; nothing is written back by showing them.
  musicTog->SetIsOnWithoutNotify(a->Music_is_off());
  effectTog->SetIsOnWithoutNotify(a->Effect_is_off());
  musicSlider->SetValueWithoutNotify(a->GetBgVolumeRatio());
  effectSlider->SetValueWithoutNotify(a->GetEffectVolumeRatio());
}

void SettingPanel::ShowAccount() {
  const TapTapManager* p = Platform();
  // True only with a non-null p, which is what lets the later lines dereference p after testing
  // loggedIn alone.
  const bool loggedIn = p && p->GetTapTapData().has_value();
  account_txt->text =
      loggedIn ? "TapTap 账号：<color=#4F74F6>" + p->GetTapTapData()->name + "</color>" : "未登录 TapTap";
  login_btn->node()->SetActive(!loggedIn);
  logout_btn->node()->SetActive(loggedIn);
  // A gift code is credited to a platform account, so it needs one.
  send_btn->interactable = loggedIn && !p->giftCodeBusy();
  // A redemption message must survive this refresh, so only an empty tip or the login hint is
  // replaced. Logged out, an empty tip becomes kLoginFirst; after a login it still equals
  // kLoginFirst and is emptied.
  if ((giftTip_txt->text.empty() || giftTip_txt->text == kLoginFirst)) {
    giftTip_txt->text = loggedIn ? "" : kLoginFirst;
    giftTip_txt->color = kTipQuiet;
  }
}

void SettingPanel::Login() {
  TapTapManager* p = Platform();
  if (!p) return;
  std::weak_ptr<bool> alive = alive_;
  p->LoginAsync().Then([this, alive](const TapTapManager::Task<TapTapManager::Void>&) {
    if (alive.lock()) ShowAccount();
  });
}

void SettingPanel::Logout() {
  TapTapManager* p = Platform();
  if (!p) return;
  std::weak_ptr<bool> alive = alive_;
  p->LoginOutAsync().Then([this, alive](const TapTapManager::Task<TapTapManager::Void>&) {
    if (alive.lock()) ShowAccount();
  });
}

void SettingPanel::SendGiftCode() {
  TapTapManager* p = Platform();
  if (!p || !giftInput) return;
  giftTip_txt->text = "正在兑换…";
  giftTip_txt->color = kTipQuiet;
  std::weak_ptr<bool> alive = alive_;
  // Off while the code is on its way: one request at a time.
  send_btn->interactable = false;
  p->SendKeyCode(giftInput->text(), [this, alive](bool success, const std::string& message) {
    if (!alive.lock()) return;
    // Runs before the message is written: it sets send_btn again from the login and
    // giftCodeBusy(), and leaves the "正在兑换…" tip alone, which the next two lines then replace with
    // the answer.
    ShowAccount();
    giftTip_txt->text = message;
    giftTip_txt->color = success ? kTipGood : kTipBad;
  });
}

void SettingPanel::CheckNotices() {
  // Off first, so the dot stays dark while the query runs and when there is no platform service. A
  // failed query also leaves it dark, as result() is read only after succeeded().
  redDot->node()->SetActive(false);
  TapTapManager* p = Platform();
  if (!p) return;
  std::weak_ptr<bool> alive = alive_;
  p->QueryBadgeDetails().Then([this, alive](const TapTapManager::Task<bool>& t) {
    if (alive.lock()) redDot->node()->SetActive(t.succeeded() && t.result());
  });
}

void SettingPanel::OpenNotices() {
  redDot->node()->SetActive(false);
  if (BadgeManager* badgeManager = Service<BadgeManager>()) badgeManager->NoticesRead();
  if (TapTapManager* p = Platform()) p->OpenTapBillBoard();
}

}  // namespace game
