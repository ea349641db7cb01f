#pragma once
#include <functional>
#include <string>
#include <vector>

#include "sdk/publisher/Task.h"

namespace sdk::publisher {

enum StorePageCode : int {
  kStoreBadAppId = 50001,   // the app id is not six decimal digits
  kStoreBadUrl = 50002,     // the page's address in the settings is not a plain https address
  kStoreNoBrowser = 50003,  // the system browser could not be started
};

// The store's review and update pages, opened in the system browser. Each page's address is
// a fixed setting (platform.review_url, platform.update_url); nothing the game passes goes
// into it, and the browser is started directly with an argument list, never through a shell.
class StorePages {
 public:
  // Starts a program with `argv` (argv[0] looked up in PATH); false with `error` when it could not.
  using Launcher = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

  static StorePages& Get();

  Task<Void> OpenReviewPage(const std::string& appId);
  Task<Void> OpenUpdatePage(const std::string& appId);
  // Opens a link of the game's own settings (the players' chat group) the same way; only a
  // plain https address is opened.
  Task<Void> OpenLink(const std::string& url);

  // Tests replace the system's launcher.
  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
  static bool SpawnDetached(const std::vector<std::string>& argv, std::string& error);
  // An https address without white space, control characters or quotes.
  static bool IsPlainHttpsUrl(const std::string& url);
  static bool IsAppId(const std::string& appId);

  void Reset() { launcher_ = SpawnDetached; }

 private:
  Task<Void> OpenPage(const std::string& appId, const char* setting);
  Launcher launcher_ = SpawnDetached;
};

}  // namespace sdk::publisher
