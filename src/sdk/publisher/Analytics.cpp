/*
 * Appends the game's analytics events to a local file, one JSON object per line. The event methods
 * all go through Write, which adds the time and the client id and channel kept by Init, so Init
 * has to come first. The file is opened anew for each event, and a failed write is logged, not
 * returned to the caller.
 */
#include "sdk/publisher/Analytics.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <fstream>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "sdk/publisher/Publisher.h"

namespace sdk::publisher {

Analytics& Analytics::Get() {
  static Analytics a;
  return a;
}

void Analytics::Reset() {
  clientId_.clear();
  channel_.clear();
  userId_.clear();
  initialised_ = false;
  writeFailed_ = false;
}

std::filesystem::path Analytics::File() const { return Publisher::Get().config().dataDir / "analytics.jsonl"; }

template <class V>
void Analytics::Write(const char* event, const char* key, const V& value) {
  if (!initialised_) {
    engine::Log::Warning(std::string("数据分析未初始化，") + event + " 没有记录");
    return;
  }
  nlohmann::ordered_json line;
  line["time"] = int64_t(engine::WallClock::NowSeconds());
  line["client_id"] = clientId_;
  line["channel"] = channel_;
  line["event"] = event;
  // A null key marks an event without a value; the 0 that ClearUser passes is never written.
  if (key) line[key] = value;
  std::ofstream out(File(), std::ios::app | std::ios::binary);
  // The replace handler swaps invalid UTF-8 for a substitute character, where the default handler
  // would throw.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out.flush();
  // Logged once until Reset, so an unwritable file doesn't fill the log with one error per event.
  if (!out && !writeFailed_) {
    writeFailed_ = true;
    engine::Log::Error("数据分析文件无法写入：" + File().string());
  }
}

void Analytics::Init(const std::string& clientId, const std::string& channel, const std::string& gameVersion,
                     bool mainlandChina) {
  clientId_ = clientId;
  channel_ = channel;
  // Must be set before the Write below, which would otherwise refuse the init event.
  initialised_ = true;
  nlohmann::ordered_json props{{"game_version", gameVersion}, {"region", mainlandChina ? "cn" : "global"}};
  Write("init", "properties", props);
}

void Analytics::SetUser(const std::string& userId) {
  userId_ = userId;
  Write("set_user", "user_id", userId);
}

void Analytics::ClearUser() {
  userId_.clear();
  Write<int>("clear_user", nullptr, 0);
}

void Analytics::SetName(const std::string& name) { Write("set_name", "name", name); }
void Analytics::SetLevel(int level) { Write("set_level", "level", level); }
void Analytics::SetServer(const std::string& server) { Write("set_server", "server", server); }

}  // namespace sdk::publisher
