/*
 * Opens the platform's SQLite file, checks it, brings its schema up to date and hands out prepared
 * statements. Open runs OpenOnce in a loop and decides by the kind of DbError: a locked file is
 * tried again, a damaged one is moved aside and made anew, anything else goes to the caller.
 * OpenOnce sets up the connection, checks the pages and then calls Migrate. Statements and
 * transactions work on that one connection, so they must be gone before Close.
 */
#include "sdk/publisher/PlatformDatabase.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "engine/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/StorageSync.h"

namespace sdk::publisher {
namespace {

// The low byte of an extended result code is its primary code, so SQLITE_BUSY_SNAPSHOT (517) masks
// to 5, SQLITE_BUSY, and counts as Locked. Without the mask the extended codes would fall through
// to Other.
DbError::Kind KindOf(int code) {
  switch (code & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return DbError::Kind::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return DbError::Kind::Locked;
    default:
      return DbError::Kind::Other;
  }
}

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw DbError(what + ": " + (db ? sqlite3_errmsg(db) : "no database"),
                db ? KindOf(sqlite3_extended_errcode(db)) : DbError::Kind::Other);
}

// Each step of the schema, from the version before it; index 0 makes version 1.
const char* const kMigrations[] = {
    R"sql(
CREATE TABLE users(
  object_id TEXT PRIMARY KEY,
  username TEXT NOT NULL DEFAULT '',
  nickname TEXT NOT NULL DEFAULT '',
  avatar TEXT NOT NULL DEFAULT '',
  anonymous INTEGER NOT NULL,
  open_id TEXT NOT NULL DEFAULT '',
  union_id TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL,
  last_login INTEGER NOT NULL DEFAULT 0);
CREATE UNIQUE INDEX users_by_nickname ON users(nickname) WHERE anonymous = 0;
CREATE TABLE sessions(
  token_digest BLOB PRIMARY KEY,
  object_id TEXT NOT NULL REFERENCES users(object_id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL);
CREATE TABLE device(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE leaderboards(
  name TEXT PRIMARY KEY,
  version INTEGER NOT NULL DEFAULT 0,
  descending INTEGER NOT NULL DEFAULT 1,
  strategy TEXT NOT NULL DEFAULT 'better');
CREATE TABLE statistics(
  name TEXT NOT NULL,
  version INTEGER NOT NULL,
  object_id TEXT NOT NULL REFERENCES users(object_id) ON DELETE CASCADE,
  value REAL NOT NULL,
  updated_seq INTEGER NOT NULL,
  PRIMARY KEY(name, version, object_id));
CREATE INDEX statistics_by_value ON statistics(name, version, value);
CREATE TABLE friends(
  object_id TEXT NOT NULL REFERENCES users(object_id) ON DELETE CASCADE,
  friend_id TEXT NOT NULL REFERENCES users(object_id) ON DELETE CASCADE,
  PRIMARY KEY(object_id, friend_id));
CREATE TABLE achievements(
  object_id TEXT NOT NULL REFERENCES users(object_id) ON DELETE CASCADE,
  achievement_id TEXT NOT NULL,
  steps INTEGER NOT NULL DEFAULT 0,
  reached INTEGER NOT NULL DEFAULT 0,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY(object_id, achievement_id));
CREATE TABLE posts(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  object_id TEXT NOT NULL,
  author TEXT NOT NULL,
  avatar TEXT NOT NULL,
  content TEXT NOT NULL,
  images TEXT NOT NULL,
  created_at INTEGER NOT NULL);
CREATE TABLE notice_reads(notice_id TEXT PRIMARY KEY, read_at INTEGER NOT NULL);
)sql",
};
// Migrate indexes kMigrations up to kSchemaVersion - 1, so a new step and a higher version number
// must come together.
static_assert(std::size(kMigrations) == PlatformDatabase::kSchemaVersion);

}  // namespace

// --- Statement

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (!db_) throw DbError("the platform database is not open");
  // Only the first statement of `sql` is compiled. On failure SQLite leaves stmt_ null, so nothing
  // leaks although the destructor does not run for a constructor that throws.
  if (sqlite3_prepare_v2(db_, sql.data(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK) Fail(db_, "prepare");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before Step.
  if (sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}
Statement& Statement::Bind(int index, int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}
Statement& Statement::Bind(int index, double value) {
  if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}
Statement& Statement::BindBlob(int index, const void* data, size_t size) {
  if (sqlite3_bind_blob(stmt_, index, data, int(size), SQLITE_TRANSIENT) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}
Statement& Statement::BindNull(int index) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}

bool Statement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(db_, "step");
}

void Statement::Run() {
  while (Step()) {
  }
}

// Columns count from 0, unlike Bind's parameters. The byte count is asked after the text so that
// it measures the UTF-8 form, and it keeps embedded zero bytes. A NULL reads as an empty string;
// IsNull tells the two apart.
std::string Statement::Text(int column) const {
  auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return p ? std::string(p, size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
}
int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }
bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

// --- PlatformDatabase

namespace {
// Runs inside the commit and must not use the connection. A nonzero result would turn the commit
// into a rollback, so a failed sync is only logged.
int AskForSync(void*) {
  engine::SyncStorage([](int error, const std::string& why) {
    if (error != 0)
      engine::Log::Error("the platform database could not be kept: " + why + "; tried again at the next change");
  });
  return 0;  // the commit goes ahead
}
}  // namespace

PlatformDatabase::~PlatformDatabase() { Close(); }

void PlatformDatabase::OpenOnce(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
    DbError::Kind kind = KindOf(db ? sqlite3_extended_errcode(db) : rc);
    sqlite3_close(db);
    throw DbError("cannot open " + file.string() + ": " + msg, kind);
  }
  db_ = db;
  file_ = file;
  // SQLite keeps its file on the disk itself; where the platform keeps files asynchronously (a
  // page) every commit asks for the storage to be synced, after the frame that made it.
  sqlite3_commit_hook(db_, &AskForSync, nullptr);
  // A DbError from here on closes the connection, so Open can rename or retry the file, and keeps
  // the kind that Open decides by.
  try {
    // Short waits while opening (Open tries a locked file again itself), the usual ones after.
    sqlite3_busy_timeout(db_, 500);
    // SQLite keeps this setting per connection and ignores it inside a transaction, so it is set
    // on each open and before Migrate; without it the ON DELETE CASCADE clauses would do nothing.
    ExecFixed("PRAGMA foreign_keys = ON");
    // Damage shows here, at the start, rather than in the middle of some later answer.
    {
      Statement check(db_, "PRAGMA quick_check");
      std::string verdict = check.Step() ? check.Text(0) : std::string("no verdict");
      if (verdict != "ok") throw DbError("the database does not check out (" + verdict + ")", DbError::Kind::Damaged);
    }
    Migrate();
    sqlite3_busy_timeout(db_, 2000);
  } catch (const DbError& e) {
    Close();
    throw DbError(file.string() + ": " + e.what(), e.kind());
  }
}

void PlatformDatabase::Open(const std::filesystem::path& file) {
  Close();
  setAside_.clear();
  damage_.clear();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // A database file left empty (a full disk, a crash of some other program) lost what it held:
  // that is damage to report, not a first run.
  auto status = std::filesystem::status(file, ec);
  std::string emptied;
  if (!ec && std::filesystem::exists(status)) {
    if (!std::filesystem::is_regular_file(status))
      emptied = "it is not a file";
    else if (std::filesystem::file_size(file, ec) == 0 && !ec)
      emptied = "the file is empty";
  }
  auto setAside = [&](const std::string& why) {
    const std::filesystem::path target = engine::DamagedName(file);
    std::filesystem::rename(file, target, ec);
    if (ec) throw DbError(file.string() + " is damaged (" + why + ") and cannot be moved aside: " + ec.message());
    // Its journal belongs to it, not to the new file.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
      std::filesystem::path from = file, to = target;
      from += side;
      to += side;
      // A side file that does not exist only sets `ec`, which is ignored here.
      std::filesystem::rename(from, to, ec);
    }
    setAside_ = target;
    damage_ = why;
  };
  if (!emptied.empty()) setAside(emptied);
  for (int attempt = 1;; ++attempt) {
    try {
      OpenOnce(file);
      return;
    } catch (const DbError& e) {
      // Waits 250, 500 and 750 ms after the first three attempts; a fourth failure is thrown.
      if (e.kind() == DbError::Kind::Locked && attempt < 4) {
        // Another process holds it (a backup tool, a second look at the file): a moment later it is
        // often free again.
        std::this_thread::sleep_for(std::chrono::milliseconds(250 * attempt));
        continue;
      }
      // setAside_ also limits the move to once per Open: if the new file were damaged too, the
      // loop would otherwise never end.
      if (e.kind() != DbError::Kind::Damaged || !setAside_.empty()) throw;
      setAside(e.what());
    }
  }
}

void PlatformDatabase::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

int PlatformDatabase::schemaVersion() {
  Statement s(db_, "PRAGMA user_version");
  return s.Step() ? int(s.Int(0)) : 0;
}

int64_t PlatformDatabase::Changes() const { return db_ ? sqlite3_changes64(db_) : 0; }

Statement PlatformDatabase::Prepare(std::string_view sql) { return Statement(db_, sql); }

void PlatformDatabase::ExecFixed(const char* sql) {
  char* err = nullptr;
  // sqlite3_exec runs all the statements in the text, which a Statement would not; the schema step
  // relies on it. The error text is copied before SQLite's buffer is freed.
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : sqlite3_errmsg(db_);
    sqlite3_free(err);
    throw DbError(msg);
  }
}

void PlatformDatabase::Migrate() {
  int version = schemaVersion();
  if (version > kSchemaVersion)
    throw DbError("schema version " + std::to_string(version) + " is newer than this game knows (" +
                  std::to_string(kSchemaVersion) + ")");
  if (version == kSchemaVersion) return;
  // The tables and the version number land together. A new file has version 0, so kMigrations[0]
  // runs and the version becomes 1; if a step throws, both are rolled back and the file is still
  // at 0.
  Transaction t(*this);
  for (int v = version; v < kSchemaVersion; ++v) ExecFixed(kMigrations[v]);
  // user_version takes no parameter; the number is this build's own constant.
  ExecFixed(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
  t.Commit();
}

// IMMEDIATE takes the write lock here, so a wait for another writer comes before any work is done.
// Transactions do not nest: a second BEGIN on the connection fails.
PlatformDatabase::Transaction::Transaction(PlatformDatabase& db) : db_(db) { db_.ExecFixed("BEGIN IMMEDIATE"); }

// May run while an exception unwinds, where another throw would end the program. ROLLBACK can also
// fail because SQLite has already rolled back by itself.
PlatformDatabase::Transaction::~Transaction() {
  if (!done_) {
    try {
      db_.ExecFixed("ROLLBACK");
    } catch (const DbError&) {
    }
  }
}

void PlatformDatabase::Transaction::Commit() {
  db_.ExecFixed("COMMIT");
  // Set only after COMMIT succeeds, so a failed commit still gets its rollback.
  done_ = true;
}

}  // namespace sdk::publisher
