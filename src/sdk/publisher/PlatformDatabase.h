#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace sdk::publisher {

// A failure of the platform's database, with SQLite's own message.
class DbError : public std::runtime_error {
 public:
  enum class Kind {
    Other,
    Damaged,  // not a database, or one whose pages do not check out
    Locked,   // another process holds the database
  };
  explicit DbError(const std::string& what, Kind kind = Kind::Other) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// One prepared statement. Values only ever reach SQL through Bind, never through the text.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1, as SQLite's do.
  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, int value) { return Bind(index, int64_t(value)); }
  Statement& Bind(int index, double value);
  Statement& BindBlob(int index, const void* data, size_t size);
  Statement& BindNull(int index);

  // True while a row is there to read; false when done. Throws DbError.
  bool Step();
  // Runs to the end (a statement without rows).
  void Run();

  std::string Text(int column) const;
  int64_t Int(int column) const;
  double Real(int column) const;
  bool IsNull(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// The platform's local database: accounts and sessions, leaderboards and friends,
// achievements, the social feed's posts and the notices read. The file carries its schema
// version; a file of a newer version is left untouched and reported. A damaged file (not a
// database, pages that fail the check, an empty file where a database was) is set aside under a
// timestamped name and a new one made, so the fault is met once, not at every start; a locked
// one is tried again a few times before Open gives up.
class PlatformDatabase {
 public:
  static constexpr int kSchemaVersion = 1;

  PlatformDatabase() = default;
  ~PlatformDatabase();
  PlatformDatabase(const PlatformDatabase&) = delete;
  PlatformDatabase& operator=(const PlatformDatabase&) = delete;

  // Opens (or creates) `file` and brings its schema up to kSchemaVersion. Throws DbError.
  void Open(const std::filesystem::path& file);
  // Where the last Open moved a damaged file (empty when it did not), and what was wrong with it.
  const std::filesystem::path& setAsideFile() const { return setAside_; }
  const std::string& damage() const { return damage_; }
  void Close();
  bool isOpen() const { return db_ != nullptr; }
  const std::filesystem::path& file() const { return file_; }
  int schemaVersion();

  Statement Prepare(std::string_view sql);
  // Rows changed by the last statement.
  int64_t Changes() const;
  // Runs fixed SQL of the schema (never text that holds a value).
  void ExecFixed(const char* sql);

  // BEGIN IMMEDIATE ... COMMIT, rolled back when the scope is left by an exception.
  class Transaction {
   public:
    explicit Transaction(PlatformDatabase& db);
    ~Transaction();
    void Commit();

   private:
    PlatformDatabase& db_;
    bool done_ = false;
  };

 private:
  void Migrate();
  void OpenOnce(const std::filesystem::path& file);
  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  std::filesystem::path setAside_;
  std::string damage_;
};

}  // namespace sdk::publisher
