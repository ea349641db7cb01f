#pragma once
#include <map>
#include <memory>
#include <string>

namespace sdk::publisher {

// A user of the platform's cloud store. Its session token is a secret: ToString() and the
// profile never contain it, and the store keeps only its digest.
class PlatformUser {
 public:
  std::string objectId;
  std::string username;   // the cloud store's user name, shown on leaderboards
  bool anonymous = false;
  std::map<std::string, std::string> fields;  // "nickname", "avatar", "openid", "unionid"
  std::string sessionToken;

  // "objectId", "username", "sessionToken" or a field; empty when absent.
  std::string Get(const std::string& key) const {
    if (key == "objectId") return objectId;
    if (key == "username") return username;
    if (key == "sessionToken") return sessionToken;
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
  }
  // For logs: the object id, user name and nickname (when loaded); never the session token.
  std::string ToString() const {
    auto nick = fields.find("nickname");
    return "TDSUser{objectId=" + objectId + ", username=" + username +
           (nick != fields.end() ? ", nickname=" + nick->second : std::string()) + (anonymous ? ", anonymous" : "") + "}";
  }
};
using UserPtr = std::shared_ptr<PlatformUser>;

}  // namespace sdk::publisher
