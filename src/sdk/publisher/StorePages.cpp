/*
 * Starts the system browser on a web address by passing xdg-open that address as a single
 * argument. The public calls hand back a task, while the checks and the start run inside the work
 * given to Publisher::Async. A check or start that fails throws a PlatformFailure there, which
 * becomes the task's error. Store pages take their address from the settings and a link takes it
 * from the caller, but both must pass the same https check before the launcher is called.
 */
#include "sdk/publisher/StorePages.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/settings/Settings.h"
#include "sdk/publisher/Publisher.h"

extern char** environ;

namespace sdk::publisher {

StorePages& StorePages::Get() {
  static StorePages s;
  return s;
}

bool StorePages::IsAppId(const std::string& appId) {
  if (appId.size() != 6) return false;
  for (char c : appId)
    if (c < '0' || c > '9') return false;
  return true;
}

bool StorePages::IsPlainHttpsUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0 || url.size() <= 8 || url.size() > 2048) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`')
      return false;
  return true;
}

// True means the program was started; its exit status is collected but not looked at.
bool StorePages::SpawnDetached(const std::vector<std::string>& argv, std::string& error) {
  if (argv.empty()) {
    error = "nothing to start";
    return false;
  }
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The browser inherits none of the game's files (its database, its log).
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  // posix_spawnp returns its error number instead of setting errno, so the message is made from
  // rc.
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    error = argv[0] + ": " + std::strerror(rc);
    return false;
  }
  // The browser opener returns soon; its exit is collected so it leaves no zombie behind.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

Task<Void> StorePages::OpenReviewPage(const std::string& appId) {
  return OpenPage(appId, "platform.review_url");
}
Task<Void> StorePages::OpenUpdatePage(const std::string& appId) {
  return OpenPage(appId, "platform.update_url");
}

Task<Void> StorePages::OpenLink(const std::string& url) {
  return Publisher::Get().Async<Void>([this, url] {
    if (!IsPlainHttpsUrl(url)) throw PlatformFailure{{kStoreBadUrl, "链接不是有效的 https 地址"}};
    std::string error;
    if (!launcher_({"xdg-open", url}, error))
      throw PlatformFailure{{kStoreNoBrowser, "无法打开浏览器：" + error}};
    return Void{};
  });
}

Task<Void> StorePages::OpenPage(const std::string& appId, const char* setting) {
  // The setting is read at the call, so a change before the work runs does not affect this task.
  // The app id is checked but not put into the address.
  std::string url = engine::Settings::GetString(setting);
  return Publisher::Get().Async<Void>([this, appId, url, setting] {
    if (!IsAppId(appId)) throw PlatformFailure{{kStoreBadAppId, "应用 ID 须为 6 位数字"}};
    if (!IsPlainHttpsUrl(url))
      throw PlatformFailure{{kStoreBadUrl, std::string("设置 ") + setting + " 不是有效的 https 地址"}};
    std::string error;
    if (!launcher_({"xdg-open", url}, error))
      throw PlatformFailure{{kStoreNoBrowser, "无法打开浏览器：" + error}};
    return Void{};
  });
}

}  // namespace sdk::publisher
