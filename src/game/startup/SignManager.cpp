/*
 * Carries the compliance check between the publishing kit and the entry flow. Awake reads the
 * client identifier, Init passes it to the kit with a callback, and Sign starts the check, so they
 * must run in that order. The answer arrives in OnComplianceResult, which admits the player or
 * shows why not.
 */
#include "game/startup/SignManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/settings/Settings.h"
#include "game/core/HudManager.h"
#include "game/core/Services.h"
#include "game/core/Utils.h"
#include "game/startup/EntryRecord.h"
#include "game/startup/GameManager.h"
#include "sdk/publisher/ComplianceKit.h"

namespace game {

SignManager* SignManager::ins = nullptr;

// Blank pieces are dropped: "2027-10-01, ,2027-10-02," gives two days. The days' form is not
// checked.
std::vector<std::string> SignManager::HolidayList(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string_view day = Utils::Trim(
        std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!day.empty()) out.emplace_back(day);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

void SignManager::Awake() {
  ins = this;
  ClientId = engine::Settings::GetString("publisher.client_id", "");
}

void SignManager::OnDestroy() {
  // Another instance may have taken the pointer since, and it must keep it.
  if (ins == this) ins = nullptr;
}

void SignManager::Init() {
  sdk::publisher::ComplianceConfig config;
  config.clientId = ClientId;
  config.usePlatformLogin = false;
  config.showSwitchAccount = false;
  config.holidays = HolidayList(engine::Settings::GetString("publisher.compliance_holidays"));
  sdk::publisher::ComplianceKit::Get().Init(config, [](int code, const std::string& message) {
    // Going through ins rather than a captured this drops an answer that comes after the manager
    // is destroyed.
    if (ins) ins->OnComplianceResult(code, message);
  });
}

void SignManager::Sign(const std::string& userIdentifier) {
  sdk::publisher::ComplianceKit::Get().Startup(userIdentifier);
}

std::string SignManager::PopupText(int code, const std::string& message) {
  switch (code) {
    case 1000:
      return "用户登出";
    case 1001:
      return "切换账号";
    case 1030:
      return "用户当前无法进行游戏";
    case 1050:
      return "时长限制";
    case 9002:
      return "实名过程中点击了关闭实名窗";
    default:
      return message;
  }
}

namespace {
// The refusal's red, warmed to sit with the game's orange; it is drawn on a white plate.
constexpr engine::Color kPopupRed{228, 58, 44, 255};
}  // namespace

// The record is marked before the game opens, so a later EnterGame on it goes straight in without
// another check.
void SignManager::OnComplianceResult(int code, const std::string& message) {
  if (code == 500) {
    if (EntryRecordHolder()) EntryRecordHolder()->isSignID = true;
    if (GameManager* gameManager = Service<GameManager>()) gameManager->IntoGame();
  } else if (Service<HudManager>()) {
    Service<HudManager>()->HUDPopup(node(), PopupText(code, message), kPopupRed, node()->WorldPosition());
  }
  engine::Log::Debug("code: " + std::to_string(code) + " error Message: " + message);
}

}  // namespace game
