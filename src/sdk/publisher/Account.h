#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "sdk/publisher/PlatformUser.h"
#include "sdk/publisher/Task.h"

namespace engine {
class Node;
}

namespace sdk::publisher {

// The platform account's profile, as the game may read it (never the session).
struct PlatformProfile {
  std::string name, avatar, openid, unionid;
};

// Accounts of the platform: this device's anonymous account, and local platform accounts
// chosen in the platform's login window (a nickname and an avatar; the first login with a
// nickname creates its account). A login starts a session with a fresh random token of 32
// bytes; the database keeps only the token's digest, and the session lasts for the run.
class Account {
 public:
  static Account& Get();

  Task<UserPtr> LoginAnonymously();
  // Shows the login window; completes with the user when the player logs in, or fails with
  // kErrorLoginCancelled when they cancel. Logins asked for while it is shown share it.
  Task<UserPtr> LoginWithPlatform(const std::vector<std::string>& permissions = {});
  // The current user, null when nobody is logged in.
  Task<UserPtr> GetCurrent();
  UserPtr current() const { return current_; }
  // Makes the user of a live session token the current user.
  Task<UserPtr> BecomeWithSessionToken(const std::string& token);
  // Whether the user's session is still valid.
  Task<bool> IsAuthenticated(const UserPtr& user);
  Task<Void> Logout();
  // The profile of the current user's platform account (not of an anonymous user).
  Task<PlatformProfile> FetchProfile();
  // Stores `user.username` (shown on leaderboards).
  Task<Void> SaveUsername(const UserPtr& user, const std::string& username);

  // --- the login window
  static constexpr const char* kWindowName = "TapLoginWindow";
  static constexpr const char* kNicknameField = "TapLoginNickname";
  static constexpr const char* kAvatarPrefix = "TapLoginAvatar";  // + 1..6
  static constexpr const char* kConfirmButton = "TapLoginConfirm";
  static constexpr const char* kCancelButton = "TapLoginCancel";
  static constexpr const char* kErrorText = "TapLoginError";
  static constexpr size_t kMaxNicknameLength = 16;  // characters

  bool windowOpen() const;
  engine::Node* window() const { return windowOpen() ? window_ : nullptr; }
  int chosenAvatar() const { return avatar_; }
  void ChooseAvatar(int index);
  // The window's buttons: log in with `nickname` (trimmed; refused with a line in the window
  // when empty or too long), or cancel.
  void AnswerWindow(const std::string& nickname);
  void CancelWindow();
  // Local platform accounts that have logged in on this device, most recent first.
  std::vector<std::string> KnownNicknames();
  // The nickname rule; empty when `nickname` may be used, else the reason.
  static std::string CheckNickname(const std::string& nickname);
  // A nickname as read back from storage, held to the rule's bounds: at most kMaxNicknameLength
  // characters of valid UTF-8 without control characters (a record edited by hand cannot make
  // the screens lay out megabytes).
  static std::string BoundNickname(std::string_view stored, size_t maxChars = kMaxNicknameLength);
  static constexpr size_t kMaxUsernameLength = 64;  // characters; user names are stored by the game

  void Reset();

 private:
  void ShowWindow();
  void CloseWindow();
  void ShowWindowError(const std::string& text);
  void FinishLogins(const UserPtr& user, const PlatformError* error);

  UserPtr current_;
  std::vector<Task<UserPtr>> pending_;
  engine::Node* window_ = nullptr;
  int avatar_ = 1;
};

// What the account store knows of a user (tests and the other services use it).
UserPtr LoadUser(const std::string& objectId);

}  // namespace sdk::publisher
