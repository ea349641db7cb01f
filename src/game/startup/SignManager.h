#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace game {

// The play-time compliance gate for minors, a thin layer over the publishing platform's kit.
class SignManager : public engine::Behaviour {
 public:
  static SignManager* ins;
  // The platform's client identifier of this game (setting publisher.client_id).
  std::string ClientId;

  void Awake() override;
  void OnDestroy() override;

  // Initialises the kit with this game's configuration and the callback below.
  void Init();
  // Starts the compliance check for `userIdentifier`.
  void Sign(const std::string& userIdentifier);
  // The kit's answer: 500 lets the player in; anything else is shown as a red pop-up text.
  void OnComplianceResult(int code, const std::string& message);

  // "2027-10-01, 2027-10-02" as a list of days.
  static std::vector<std::string> HolidayList(const std::string& text);
  // The pop-up text for a code other than 500.
  static std::string PopupText(int code, const std::string& message);
};

}  // namespace game
