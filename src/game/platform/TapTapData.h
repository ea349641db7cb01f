#pragma once
#include <string>

namespace game {

// The logged-in player's platform profile.
struct TapTapData {
  std::string name;          // nickname
  std::string avatar;        // avatar picture address
  std::string openid;        // the player's platform user id
  std::string unionid;
  std::string sessionToken;  // a secret: never logged
};

}  // namespace game
