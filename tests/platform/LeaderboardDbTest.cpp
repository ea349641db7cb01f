// The cloud store's leaderboards on a real SQLite file in the data folder.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <functional>
#include <sstream>

#include "platform/PlatformFixture.h"
#include "sdk/publisher/Account.h"
#include "sdk/publisher/Leaderboards.h"
#include "sdk/publisher/PlatformDatabase.h"
#include "sdk/publisher/Publisher.h"

namespace {
using namespace platform_test;
namespace pub = sdk::publisher;
using Entries = std::vector<pub::RankingEntry>;

// Runs the leaderboards and their database through the real publisher code against a file on disk.
// The fixture's helpers log a player in, submit a score and fetch results, each waiting for its
// task before looking at the outcome, and Table turns entries into text that can be compared at a
// glance. The later tests swap the fixture's game for one on a folder of their own, stop it before
// they alter the file, and fetch the manager again after each start. The last two open
// PlatformDatabase directly, without going through a game.
struct Leaderboard : GatewayFixture {
  pub::Leaderboards& boards = pub::Leaderboards::Get();

  // Logging in replaces the manager's current user, so the pointer returned belongs to the latest
  // login; a test keeps it to submit for that player again.
  pub::UserPtr User(const std::string& nickname) {
    LoginAs(nickname);
    return m->tdsUser;
  }
  // A failed ASSERT leaves only this helper, not the test that called it, which then goes on with
  // the failure recorded.
  void Submit(const pub::UserPtr& u, const std::string& board, double value, bool overwrite = false) {
    auto t = boards.UpdateStatistics(u, {{board, value}}, overwrite);
    ASSERT_TRUE(Await(t));
    ASSERT_FALSE(t.faulted()) << t.error().message;
  }
  // Version -1 asks for the board's current version, and keys names the user fields wanted with
  // each entry. ASSERT can't be used in a function that returns a value, so a faulted task is
  // recorded as a failure and gives an empty list.
  Entries Results(const std::string& board, int skip = 0, int limit = 10, int version = -1,
                  std::vector<std::string> keys = {"nickname"}) {
    auto t = boards.GetResults(board, "_User", version, skip, limit, std::move(keys));
    EXPECT_TRUE(Await(t));
    if (t.faulted()) {
      ADD_FAILURE() << t.error().message;
      return {};
    }
    return t.result();
  }
  // "name=value" per entry, in rank order.
  static std::vector<std::string> Table(const Entries& e) {
    // Each text starts with the entry's zero-based rank, and whole scores print without a
    // fraction: 30.0 for Ann at rank 2 becomes "2:Ann=30", while 12.5 stays "12.5".
    std::vector<std::string> out;
    for (auto& x : e)
      out.push_back(std::to_string(x.rank) + ":" + x.user->Get("nickname") + "=" +
                    fmt::format("{}", x.value));
    return out;
  }
  // Asks the running publisher for its path, so a test that stops the game takes the path first.
  std::string DbFile() { return pub::Publisher::Get().databaseFile().string(); }
};

TEST_F(Leaderboard, EntriesComeInRankOrderWithSkipAndLimit) {
  const std::pair<const char*, double> scores[] = {
      {"Ann", 30}, {"Ben", 50}, {"Cid", 10}, {"Dee", 50}, {"Eli", 20}};
  // The order of submission is part of the test: Ben and Dee both have 50, and only the earlier
  // arrival puts Ben first.
  for (auto& [name, v] : scores) Submit(User(name), "closes", v);
  // Ben reached 50 before Dee, so he ranks first.
  EXPECT_THAT(Table(Results("closes")),
              ::testing::ElementsAre("0:Ben=50", "1:Dee=50", "2:Ann=30", "3:Eli=20", "4:Cid=10"));
  // Ranks count from the top of the board, not from the top of the page: skipping one entry starts
  // the list at rank 1.
  EXPECT_THAT(Table(Results("closes", 1, 2)), ::testing::ElementsAre("1:Dee=50", "2:Ann=30"));
  EXPECT_THAT(Table(Results("closes", 4, 10)), ::testing::ElementsAre("4:Cid=10"));
  // Skipping past the last of the five entries is an empty page, not an error.
  EXPECT_TRUE(Results("closes", 5, 10).empty());
}

TEST_F(Leaderboard, WithoutOverwriteTheBoardsStrategyDecides) {
  auto u = User("Fin");
  // The board "best" was not created beforehand; the first submission brings it into being, with
  // higher scores ranking first and the better score kept.
  Submit(u, "best", 40);
  Submit(u, "best", 25);
  EXPECT_THAT(Table(Results("best")), ::testing::ElementsAre("0:Fin=40"))
      << "a lower score does not replace a higher one";
  Submit(u, "best", 60);
  EXPECT_THAT(Table(Results("best")), ::testing::ElementsAre("0:Fin=60"));
  Submit(u, "best", 5, true);
  EXPECT_THAT(Table(Results("best")), ::testing::ElementsAre("0:Fin=5")) << "the overwrite flag replaces it";

  // The second argument is the descending flag. With false a lower value is the better one, so 20
  // doesn't replace 12.5.
  ASSERT_TRUE(Await(boards.CreateLeaderboard("fastest", false, pub::UpdateStrategy::Better)));
  Submit(u, "fastest", 12.5);
  Submit(u, "fastest", 20);
  EXPECT_THAT(Table(Results("fastest")), ::testing::ElementsAre("0:Fin=12.5"))
      << "an ascending board keeps the lower";

  // Sum adds each submission to the stored value, 3 + 4 = 7, so a smaller second score still
  // counts.
  ASSERT_TRUE(Await(boards.CreateLeaderboard("total", true, pub::UpdateStrategy::Sum)));
  Submit(u, "total", 3);
  Submit(u, "total", 4);
  EXPECT_THAT(Table(Results("total")), ::testing::ElementsAre("0:Fin=7"));
}

TEST_F(Leaderboard, NamesWithSqlMetaCharactersAreStoredAsText) {
  auto u = User("a'b\"%_;--");
  // Were this text pasted into a statement, its quote would end the literal and the rest would run
  // as SQL. The test expects it back unchanged as a user name.
  const std::string evil = "x'); DROP TABLE statistics; --";
  ASSERT_TRUE(Await(pub::Account::Get().SaveUsername(u, evil)));
  const std::string board = "it's \"50%\"_off";
  Submit(u, board, 7);
  auto e = Results(board);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].user->username, evil);
  EXPECT_EQ(e[0].user->Get("nickname"), "a'b\"%_;--");
  EXPECT_EQ(e[0].statisticName, board);
  // A LIKE-style pattern is not a wildcard: nobody else matches the nickname.
  User("aXb\"Y_;--");
  EXPECT_THAT(Table(Results(board)), ::testing::ElementsAre("0:a'b\"%_;--=7"));

  // A second, read-only connection looks at the file itself while the game still has it open, so
  // the check doesn't rest on the code under test.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(DbFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(username), username FROM users WHERE username = ?1", -1, &s,
                               nullptr),
            SQLITE_OK);
  sqlite3_bind_text(s, 1, evil.c_str(), -1, SQLITE_TRANSIENT);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  // SQLite stores a type with every value; "text" shows that the name was not bound as a blob.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "text");
  sqlite3_finalize(s);
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM statistics", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  // One player submitted one score, so exactly one row is expected. Had the table been dropped,
  // preparing the query would already have failed.
  EXPECT_EQ(sqlite3_column_int(s, 0), 1) << "the table is still there";
  sqlite3_finalize(s);
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), pub::PlatformDatabase::kSchemaVersion);
  sqlite3_finalize(s);
  sqlite3_close(db);
}

TEST_F(Leaderboard, AHugeNicknameInTheDatabaseIsReadWithinTheNicknameBounds) {
  Submit(User("Hal"), "closes", 3);
  // Writing through a connection of the test's own goes round the login's nickname check, so only
  // the reading side can bound the value.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(DbFile().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE users SET nickname = ?1, username = ?1 WHERE nickname = 'Hal'", -1,
                               &s, nullptr),
            SQLITE_OK);
  std::string huge;
  // The shift binds tighter than the comparison, so the loop runs until the text reaches 5 MiB. It
  // repeats x, a newline and two three-byte characters.
  for (int i = 0; huge.size() < 5u << 20; ++i) huge += i % 3 ? "长" : "x\n";
  // The statement uses ?1 twice, so a single bind fills both nickname and username.
  sqlite3_bind_text(s, 1, huge.c_str(), int(huge.size()), SQLITE_TRANSIENT);
  ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
  sqlite3_finalize(s);
  sqlite3_close(db);
  auto e = Results("closes");
  ASSERT_EQ(e.size(), 1u);
  // Sixteen characters, the control character dropped, whole UTF-8 sequences only.
  EXPECT_EQ(e[0].user->Get("nickname"), "x长长x长长x长长x长长x长长x");
  EXPECT_EQ(e[0].user->username.size(),
            pub::Account::BoundNickname(huge, pub::Account::kMaxUsernameLength).size());
  // A UTF-8 character takes at most four bytes, which turns the limit in characters into one in
  // bytes.
  EXPECT_LE(e[0].user->username.size(), 4 * pub::Account::kMaxUsernameLength);
}

TEST(NicknameRule, LoginRefusesWhatIsLongInBytesOrNotUtf8) {
  // CheckNickname answers with an empty text when the name is accepted and with a reason when it
  // is not.
  EXPECT_EQ(pub::Account::CheckNickname("小明"), "");
  EXPECT_EQ(pub::Account::CheckNickname(std::string(16, 'a')), "");
  EXPECT_NE(pub::Account::CheckNickname(std::string(17, 'a')), "");
  EXPECT_NE(pub::Account::CheckNickname(std::string(5u << 20, '\x80')),
            "");  // no character starts: not zero long
  EXPECT_NE(pub::Account::CheckNickname("ab\xC3"), "");
  // BoundNickname repairs where CheckNickname refuses: the stray continuation byte and the control
  // character are dropped. The literal is split because a hex escape takes in all hex digits after
  // it, so "\x01c" would be the single byte 0x1C.
  EXPECT_EQ(pub::Account::BoundNickname("a\x80"
                                        "b\x01"
                                        "c"),
            "abc");
}

TEST_F(Leaderboard, AResetStartsANewVersionAndTheOldOneStays) {
  auto u = User("Gil");
  Submit(u, "season", 9);
  auto reset = boards.ResetLeaderboard("season");
  ASSERT_TRUE(Await(reset));
  // The reset's result is the number of the new version; the first one was 0.
  EXPECT_EQ(reset.result(), 1);
  EXPECT_TRUE(Results("season").empty());
  // The arguments are skip 0, limit 10 and version 0, the version from before the reset.
  EXPECT_THAT(Table(Results("season", 0, 10, 0)), ::testing::ElementsAre("0:Gil=9"));
  Submit(u, "season", 3);
  // 3 would lose against the earlier 9, but the new version starts without any score to compare
  // with.
  EXPECT_THAT(Table(Results("season")), ::testing::ElementsAre("0:Gil=3"));
}

TEST_F(Leaderboard, ScoresOutliveARestart) {
  auto u = User("Hana");
  Submit(u, "closes", 25);
  game->Restart();
  // The fixture's pointer was taken before the restart and has to be fetched again from the new
  // run.
  m = game::TapTapManager::ins;
  EXPECT_THAT(Table(Results("closes")), ::testing::ElementsAre("0:Hana=25"));
}

// One query that must be refused, with the error code expected for it.
struct BadQuery {
  const char* what;
  std::string name, member;
  int skip, limit;
  int code;
};

TEST_F(Leaderboard, BadQueriesFailWithAReason) {
  // The board has to exist, so that the rows naming "closes" fail for their own bad argument and
  // not because the board is unknown.
  Submit(User("Ivo"), "closes", 1);
  const BadQuery cases[] = {
      {"no name", "", "_User", 0, 10, pub::kErrorInvalidArgument},
      {"unknown board", "nope", "_User", 0, 10, pub::kErrorObjectNotFound},
      {"other member type", "closes", "_Object", 0, 10, pub::kErrorUnsupported},
      {"negative skip", "closes", "_User", -1, 10, pub::kErrorInvalidArgument},
      {"no limit", "closes", "_User", 0, 0, pub::kErrorInvalidArgument},
      {"too large a limit", "closes", "_User", 0, 101, pub::kErrorInvalidArgument},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Calls the store directly because the Results helper would record the expected fault as a
    // test failure.
    auto t = boards.GetResults(c.name, c.member, -1, c.skip, c.limit);
    ASSERT_TRUE(Await(t));
    ASSERT_TRUE(t.faulted());
    EXPECT_EQ(t.error().code, c.code);
    EXPECT_FALSE(t.error().message.empty());
  }
}

// Reads a file's bytes unchanged. A missing file gives an empty string, the same as an empty file,
// so equal results alone don't prove that a file exists.
std::string Slurp(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(Leaderboard, ADatabaseOfANewerGameIsReportedAndLeftAsItIs) {
  // A data folder of the test's own, kept while the game stops and starts on it.
  std::string tmpl = (std::filesystem::temp_directory_path() / "adcollector-db-XXXXXX").string();
  // mkdtemp writes the folder's final name over the X characters, so it needs the string's own
  // writable buffer; from here on tmpl holds the real path.
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  testsupport::HarnessOptions o = GatewayOnly();
  o.dataDir = tmpl;
  // The old game must be gone first: assigning the new pointer directly would construct the second
  // game while the first one still ran.
  game.reset();
  game = std::make_unique<testsupport::GameHarness>(o);
  m = game::TapTapManager::ins;
  User("Jon");
  // Taken now, while the publisher is running and knows the path.
  std::string file = DbFile();
  game.reset();  // the game is not running while the file is changed

  struct Damage {
    const char* what;
    std::function<void()> apply;
  };
  const Damage cases[] = {
      {"a newer schema",
       [&] {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.apply();
    // The snapshot is taken after the change and before the start, so it holds exactly what the
    // game will find.
    std::string before = Slurp(file);
    game = std::make_unique<testsupport::GameHarness>(o);
    m = game::TapTapManager::ins;
    // The game itself still starts; only the platform is without a database. A login then ends
    // without a user, and a query fails with the storage error instead of hanging.
    EXPECT_EQ(pub::Publisher::Get().db(), nullptr);
    EXPECT_TRUE(game->LogContains("平台数据库无法打开")) << c.what;
    auto login = m->LoginAnonymously();
    ASSERT_TRUE(Await(login));
    EXPECT_EQ(m->tdsUser, nullptr);
    EXPECT_TRUE(game->LogContains("Message : 平台数据库不可用"));
    auto t = boards.GetResults("closes", "_User", -1, 0, 10);
    ASSERT_TRUE(Await(t));
    ASSERT_TRUE(t.faulted());
    EXPECT_EQ(t.error().code, pub::kErrorStorage);
    // Comparing after the game has stopped also catches anything written while it shuts down.
    game.reset();
    EXPECT_EQ(Slurp(file), before) << "the file is not touched";
  }
  std::filesystem::remove_all(tmpl);
}

// A damaged database is set aside once (its bytes kept), a new one made and the player told once;
// the next start finds a sound file and says nothing.
TEST_F(Leaderboard, ADamagedDatabaseIsSetAsideOnceAndThePlayerTold) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "adcollector-db-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  testsupport::HarnessOptions o = GatewayOnly();
  o.dataDir = tmpl;
  game.reset();
  const std::string file = (std::filesystem::path(tmpl) / "platform.db").string();
  struct Damage {
    const char* what;
    std::function<void()> apply;
  };
  // The cases range from a file that was never a database to one with a sound start. SQLite itself
  // takes a zero-byte file for a new, empty database, so the second case needs recognising
  // separately. The last has no file at all, just a folder of that name.
  const Damage cases[] = {
      {"not a database", [&] { std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, 'x'); }},
      {"an empty file", [&] { std::ofstream(file, std::ios::binary | std::ios::trunc).flush(); }},
      {"pages overwritten",
       [&] {
         std::string bytes = Slurp(file);
         ASSERT_GT(bytes.size(), 8192u);
         // Every page after the first holds noise: the tables' pages no longer read.
         std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
         // The first 4096 bytes stay, and with them SQLite's 100-byte header, so the file still
         // looks like a database until the later pages are read.
         f.seekp(4096);
         f << std::string(bytes.size() - 4096, '\xEE');
       }},
      {"a folder in its place", [&] { std::filesystem::remove(file); std::filesystem::create_directory(file); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder; a file set aside in the previous round would break
    // the count of one below.
    for (auto& e : std::filesystem::directory_iterator(tmpl)) std::filesystem::remove_all(e.path());
    game = std::make_unique<testsupport::GameHarness>(o);
    m = game::TapTapManager::ins;
    auto u = User("Ada");
    Submit(u, "closes", 5);
    // The game is stopped before the damage, so it neither holds the file open nor writes to it
    // afterwards.
    game.reset();
    c.apply();
    const bool wasFile = std::filesystem::is_regular_file(file);
    // A folder has no bytes to compare, so for that case only the renaming is checked.
    const std::string before = wasFile ? Slurp(file) : "";

    game = std::make_unique<testsupport::GameHarness>(o);
    m = game::TapTapManager::ins;
    ASSERT_NE(pub::Publisher::Get().db(), nullptr);
    std::vector<std::filesystem::path> aside;
    for (auto& e : std::filesystem::directory_iterator(tmpl))
      if (e.path().filename().string().rfind("platform.db.damaged-", 0) == 0) aside.push_back(e.path());
    // Exactly one: the damaged item was moved aside once, under a name that starts with
    // platform.db.damaged-.
    ASSERT_EQ(aside.size(), 1u);
    if (wasFile) {
      EXPECT_EQ(Slurp(aside[0]), before) << "the damaged bytes are kept";
    }
    EXPECT_TRUE(game->LogContains("平台数据库已损坏"));
    // The player hears of it once (the start's message, or here, the first ask).
    std::optional<std::string> told = pub::Publisher::Get().TakeStorageNotice();
    ASSERT_TRUE(told.has_value());
    EXPECT_NE(told->find(aside[0].filename().string()), std::string::npos) << *told;
    // Taking the notice uses it up, so a second ask in the same run gets nothing.
    EXPECT_FALSE(pub::Publisher::Get().TakeStorageNotice().has_value());
    // The new file works.
    u = User("Bea");
    Submit(u, "closes", 7);
    game.reset();
    game = std::make_unique<testsupport::GameHarness>(o);
    m = game::TapTapManager::ins;
    EXPECT_FALSE(pub::Publisher::Get().TakeStorageNotice().has_value());
    // Only Bea's score is there. Ada's went aside with the damaged file and is not carried into
    // the new one.
    EXPECT_EQ(Results("closes").size(), 1u);
    game.reset();
  }
  std::filesystem::remove_all(tmpl);
}

// A database another process holds is tried again, not set aside: held for a moment it opens;
// held throughout, the platform is off for the run, the player is told and the file is untouched.
TEST_F(Leaderboard, ALockedDatabaseIsTriedAgainAndNeverSetAside) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "adcollector-db-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const std::filesystem::path file = std::filesystem::path(tmpl) / "platform.db";
  {
    // Creates a sound database and lets the object go at the end of the block, so that nothing but
    // the holder has the file locked later.
    pub::PlatformDatabase db;
    db.Open(file);
  }
  // 700 ms is short enough for Open to succeed by trying again; 20 seconds is meant to outlast its
  // patience.
  for (int holdMs : {700, 20000}) {
    SCOPED_TRACE(holdMs);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once; a plain BEGIN would wait for the first read or write and
    // block nobody until then.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Ends the hold early. It is set once Open has returned or thrown, whichever it was, so the
    // 20-second round lasts only as long as Open keeps trying.
    std::atomic<bool> opened{false};
    std::thread holder([&] {
      for (int waited = 0; waited < holdMs && !opened; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    pub::PlatformDatabase db;
    bool ok = true;
    try {
      db.Open(file);
    } catch (const pub::DbError& e) {
      ok = false;
      EXPECT_EQ(e.kind(), pub::DbError::Kind::Locked) << e.what();
    }
    opened = true;
    // The flag must be set before the join, or the join would wait out the whole hold. The join in
    // turn must come before the close, since the thread still commits on that connection. Leaving
    // the loop body without joining would end the process.
    holder.join();
    sqlite3_close(other);
    EXPECT_EQ(ok, holdMs < 20000);
    EXPECT_TRUE(db.setAsideFile().empty());
    for (auto& e : std::filesystem::directory_iterator(tmpl))
      EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
  }
  std::filesystem::remove_all(tmpl);
}

// A platform.db that is a link to a sound database elsewhere is the player's own arrangement: it
// opens through the link and nothing is set aside.
TEST(PlatformDatabaseFile, ALinkToASoundDatabaseOpensAsItIs) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "adcollector-db-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  // The database lives under another name, so platform.db can be made a link to it.
  const std::filesystem::path real = std::filesystem::path(tmpl) / "elsewhere.db", link = std::filesystem::path(tmpl) / "platform.db";
  {
    pub::PlatformDatabase db;
    db.Open(real);
  }
  std::filesystem::create_symlink(real, link);
  pub::PlatformDatabase db;
  ASSERT_NO_THROW(db.Open(link));
  EXPECT_TRUE(db.setAsideFile().empty());
  // Still a link: opening neither moved it away nor put a regular file in its place.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  // Closed by hand so that the file is no longer open when its folder is deleted.
  db.Close();
  std::filesystem::remove_all(tmpl);
}

}  // namespace
