/*
 * Starts and stops the platform services around one shared database. Init shuts down whatever ran
 * before, loads the made-up players and opens the database; when opening fails the run goes on
 * without it, and a text about it waits for TakeStorageNotice. RequireDb hands out the open
 * database or throws, and work posted with Later is dropped once Shutdown has moved the generation
 * on.
 */
#include "sdk/publisher/Publisher.h"

#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "sdk/publisher/Account.h"
#include "sdk/publisher/Achievements.h"
#include "sdk/publisher/Analytics.h"
#include "sdk/publisher/Leaderboards.h"
#include "sdk/publisher/Moments.h"
#include "sdk/publisher/NoticeBoard.h"
#include "sdk/publisher/PlatformDatabase.h"
#include "sdk/publisher/PlaySession.h"
#include "sdk/publisher/Populace.h"
#include "sdk/publisher/StorePages.h"

namespace sdk::publisher {

Publisher& Publisher::Get() {
  static Publisher p;
  return p;
}

std::filesystem::path Publisher::databaseFile() const { return config_.dataDir / "platform.db"; }

void Publisher::Init(PublisherConfig config) {
  Shutdown();
  config_ = std::move(config);
  initialised_ = true;
  Populace::Get().Load(config_.assetRoot);
  db_ = std::make_unique<PlatformDatabase>();
  try {
    db_->Open(databaseFile());
    if (!db_->setAsideFile().empty()) {
      engine::Log::Error("平台数据库已损坏（" + db_->damage() + "），已另存为 " + db_->setAsideFile().string() +
                         "，并新建了一个");
      storageNotice_ = "平台数据（账号、排行榜、好友、动态）已损坏，无法读取。\n原文件已另存为 " +
                       db_->setAsideFile().filename().string() + "，平台功能将从头开始。";
    }
  } catch (const DbError& e) {
    // The file stays as it is; every service that needs it fails with kErrorStorage.
    storageError_ = e.what();
    // Without the object db() returns null, which is what makes RequireDb throw.
    db_.reset();
    engine::Log::Error(std::string("平台数据库无法打开：") + storageError_);
    storageNotice_ = e.kind() == DbError::Kind::Locked
                         ? "平台数据库正被其他程序占用，本次游戏中平台功能（账号、排行榜、好友、动态）暂不可用。"
                         : "平台数据库无法打开，本次游戏中平台功能（账号、排行榜、好友、动态）暂不可用。";
  }
}

std::optional<std::string> Publisher::TakeStorageNotice() {
  std::optional<std::string> out = std::move(storageNotice_);
  // Moving from an optional leaves it engaged with a moved-from string; the reset makes the next
  // call return nothing.
  storageNotice_.reset();
  return out;
}

void Publisher::Shutdown() {
  // Work already posted carries the old number: posted at generation 3 and run at 4, it does
  // nothing.
  ++generation_;
  Account::Get().Reset();
  Achievements::Get().Reset();
  Moments::Get().Reset();
  NoticeBoard::Get().Reset();
  StorePages::Get().Reset();
  Analytics::Get().Reset();
  PlaySession::Get().Reset();
  Leaderboards::Get().Reset();
  Populace::Get().Reset();
  db_.reset();
  storageError_.clear();
  storageNotice_.reset();
  initialised_ = false;
}

PlatformDatabase* Publisher::db() { return db_ && db_->isOpen() ? db_.get() : nullptr; }

void Publisher::Later(std::function<void()> fn) {
  uint64_t gen = generation_;
  engine::MainThread::Post([gen, fn = std::move(fn)] {
    if (Get().generation_ == gen) fn();
  });
}

// Throws kErrorStorage with the reason Init recorded, or with a note that the SDK is not
// initialised.
PlatformDatabase& RequireDb() {
  auto& p = Publisher::Get();
  if (auto* db = p.db()) return *db;
  throw PlatformFailure{{kErrorStorage, p.initialised() ? "平台数据库不可用：" + p.storageError() : "TapSDK 未初始化"}};
}

}  // namespace sdk::publisher
