/*
 * Runs the feed's state: reads and writes posts in the platform database, opens and closes the
 * windows, and tells the game what happened through one callback. Data goes from the posts table
 * through Posts() into shown_, which the feed's list draws from, so shown_ is refreshed before
 * BuildFeed. A new post starts as draftText_ and draftImages_, set by Publish, and SendPublish
 * turns them into a row. The id stored by MarkSeen is what FetchNotification counts from. Window
 * pointers are set by the build methods and cleared on closing.
 */
#include "sdk/publisher/Moments.h"

#include <nlohmann/json.hpp>

#include <ctime>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "sdk/publisher/Account.h"
#include "sdk/publisher/PlatformDatabase.h"
#include "sdk/publisher/Publisher.h"
#include "sdk/publisher/WindowKit.h"

namespace sdk::publisher {
namespace wk = windowkit;

Moments& Moments::Get() {
  static Moments m;
  return m;
}

void Moments::Reset() {
  // Reports still queued look at callback_ when they run, so with it cleared they do nothing. The
  // node pointers are only forgotten here; no window is closed.
  callback_ = nullptr;
  orientation_ = Orientation::Default;
  draftImages_.clear();
  draftText_.clear();
  feed_ = publish_ = message_ = nullptr;
  shown_.clear();
}

void Moments::Report(int code, std::string message) {
  // callback_ is read when the queued function runs, not now, so a callback set in between
  // receives the message.
  Publisher::Get().Later([this, code, message = std::move(message)] {
    if (callback_) callback_(code, message);
  });
}

bool Moments::feedOpen() const { return wk::IsShown(feed_, kFeedName); }
bool Moments::publishOpen() const { return wk::IsShown(publish_, kPublishName); }
bool Moments::messageOpen() const { return wk::IsShown(message_, kMessageName); }

void Moments::Open(Orientation orientation) {
  if (!Publisher::Get().initialised()) {
    engine::Log::Warning("TapSDK 未初始化：动态窗口没有打开");
    return;
  }
  orientation_ = orientation;
  // BuildFeed chooses between the list and the empty text by shown_, so the posts have to be
  // loaded first.
  shown_ = Posts();
  BuildFeed();
  MarkSeen();
  Report(kMomentAppeared, "动态窗口已打开");
}

void Moments::Close() {
  // Must be read before the windows close, or the report would never be sent. A publish page open
  // by itself counts too, and closing it this way reports kMomentDisappeared, not
  // kMomentPublishCancel.
  bool wasOpen = feedOpen() || publishOpen();
  wk::CloseShown(kPublishName);
  wk::CloseShown(kFeedName);
  feed_ = publish_ = nullptr;
  if (wasOpen) Report(kMomentDisappeared, "动态窗口已关闭");
}

void Moments::CloseWithConfirmWindow(const std::string& title, const std::string& content) {
  Close();
  ShowMessage(title, content);
}

void Moments::Publish(Orientation orientation, std::vector<std::string> imagePaths, std::string content) {
  if (!Publisher::Get().initialised()) {
    engine::Log::Warning("TapSDK 未初始化：发布页没有打开");
    return;
  }
  orientation_ = orientation;
  draftImages_ = std::move(imagePaths);
  draftText_ = std::move(content);
  BuildPublishPage();
}

void Moments::CancelPublish() {
  if (!publishOpen()) return;
  wk::CloseShown(kPublishName);
  publish_ = nullptr;
  Report(kMomentPublishCancel, "取消发布");
}

std::vector<MomentPost> Moments::Posts(int limit) {
  std::vector<MomentPost> out;
  auto* db = Publisher::Get().db();
  if (!db) return out;
  try {
    auto s = db->Prepare(
        "SELECT id, object_id, author, avatar, content, images, created_at FROM posts ORDER BY id DESC LIMIT ?");
    s.Bind(1, limit);
    while (s.Step()) {
      MomentPost p{s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), {}, s.Int(6)};
      // With exceptions turned off, text that isn't JSON gives a discarded value, which is no
      // array, so the post is still listed, just without pictures.
      auto images = nlohmann::json::parse(s.Text(5), nullptr, false);
      if (images.is_array())
        for (auto& i : images)
          if (i.is_string()) p.images.push_back(i.get<std::string>());
      out.push_back(std::move(p));
    }
  } catch (const DbError& e) {
    engine::Log::Error(std::string("动态读取失败：") + e.what());
  }
  // After a database error this holds the rows read before it, possibly none.
  return out;
}

void Moments::MarkSeen() {
  auto* db = Publisher::Get().db();
  if (!db) return;
  try {
    // Stores the highest id in the whole table, not just among the posts shown, and 0 when there
    // are none. The value is kept as text, so FetchNotification casts it back to a number;
    // compared as text, "9" would come after "10".
    db->Prepare(
          "INSERT OR REPLACE INTO device(key, value) "
          "VALUES('moments_seen', (SELECT CAST(COALESCE(MAX(id), 0) AS TEXT) FROM posts))")
        .Run();
  } catch (const DbError& e) {
    engine::Log::Error(std::string("动态记录失败：") + e.what());
  }
}

void Moments::FetchNotification() {
  auto user = Account::Get().current();
  Publisher::Get()
      .Async<int64_t>([user] {
        auto& db = RequireDb();
        // Without a stored id the count starts from 0. Example: with 12 stored, own post 13 and
        // others' posts 14 and 15, the message is "2".
        auto s = db.Prepare(
            "SELECT COUNT(*) FROM posts WHERE id > COALESCE((SELECT CAST(value AS INTEGER) FROM device "
            "WHERE key = 'moments_seen'), 0) AND object_id != ?");
        s.Bind(1, user ? user->objectId : std::string());
        return s.Step() ? s.Int(0) : int64_t(0);
      })
      .Then([this](const Task<int64_t>& t) {
        if (!callback_) return;
        if (t.succeeded()) {
          callback_(kMomentNotification, std::to_string(t.result()));
        } else {
          callback_(kMomentNotificationFail, t.error().message);
        }
      });
}

void Moments::SendPublish() {
  if (!publishOpen()) return;
  // Uses publish_ unchecked, which holds because publishOpen() was tested just above and the page
  // closes only after the last use.
  auto showError = [this](const std::string& text) {
    if (engine::Node* n = publish_->FindDeep(kPublishError)) {
      n->GetComponent<engine::Text>()->text = text;
      n->SetActive(true);
    }
  };
  auto user = Account::Get().current();
  if (!user) {
    showError("请先登录 TapTap 再发布");
    Report(kMomentPublishFail, "未登录");
    return;
  }
  std::string text = draftText_;
  // The field's present text wins over the draft, which only filled it when the page was built.
  if (engine::Node* n = publish_->FindDeep(kPublishText))
    if (auto* field = n->GetComponent<engine::InputField>()) text = field->text();
  // Pictures alone are enough for a post; text of nothing but spaces and tabs is not. This case is
  // shown on the page but not reported to the callback.
  if (text.find_first_not_of(" \t") == std::string::npos && draftImages_.empty()) {
    showError("写点什么再发布吧");
    return;
  }
  try {
    auto& db = RequireDb();
    std::string nickname = user->Get("nickname");
    // The name and avatar are copied into the row, so Posts() needs no user lookup. The replace
    // handler swaps invalid UTF-8 in a path for a replacement character, where dump would
    // otherwise throw.
    db.Prepare("INSERT INTO posts(object_id, author, avatar, content, images, created_at) VALUES(?, ?, ?, ?, ?, ?)")
        .Bind(1, user->objectId)
        .Bind(2, nickname.empty() ? user->username : nickname)
        .Bind(3, user->Get("avatar"))
        .Bind(4, text)
        .Bind(5, nlohmann::json(draftImages_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        .Bind(6, int64_t(engine::WallClock::NowSeconds()))
        .Run();
  } catch (const std::exception& e) {
    // The page stays open on failure, so the player's text is still there for another try.
    showError("发布失败，请稍后再试");
    Report(kMomentPublishFail, e.what());
    return;
  } catch (const PlatformFailure& f) {
    showError("发布失败，请稍后再试");
    Report(kMomentPublishFail, f.error.message);
    return;
  }
  wk::CloseShown(kPublishName);
  publish_ = nullptr;
  // An open feed is rebuilt to include the new post, and MarkSeen moves on because the player now
  // sees it.
  if (feedOpen()) {
    shown_ = Posts();
    BuildFeed();
    MarkSeen();
  }
  Report(kMomentPublishSuccess, "发布成功");
}

}  // namespace sdk::publisher
