/*
 * Keeps scores on named leaderboards in the platform database and reads them back in rank order.
 * The public calls wrap their work in Publisher tasks, and the helpers check input and throw
 * PlatformFailure inside them, so a bad argument fails the task rather than the call itself. A
 * score is keyed by board name, version and user, and the board's row holds the current version;
 * raising that number starts a new round while older scores stay stored.
 */
#include "sdk/publisher/Leaderboards.h"

#include <algorithm>
#include <cmath>

#include "sdk/publisher/Account.h"
#include "sdk/publisher/PlatformDatabase.h"
#include "sdk/publisher/Populace.h"
#include "sdk/publisher/Publisher.h"

namespace sdk::publisher {
namespace {

[[noreturn]] void Throw(int code, std::string message) { throw PlatformFailure{{code, std::move(message)}}; }

void CheckName(const std::string& name) {
  if (name.empty() || name.size() > 64) Throw(kErrorInvalidArgument, "排行榜名称须为 1 到 64 个字节");
}

// Having an id isn't enough: the user must also be in the database, because the ranking queries
// join the users table and would leave out the scores of an unknown one.
void CheckUser(const UserPtr& user) {
  if (!user || user->objectId.empty()) Throw(kErrorNotLoggedIn, "未登录");
  if (!LoadUser(user->objectId)) Throw(kErrorObjectNotFound, "找不到用户 " + user->objectId);
}

// Gives the text kept in the strategy column. StrategyOf reads it back, so the two must change
// together; both fall back to the Better strategy for a value they don't know.
const char* StrategyText(UpdateStrategy s) {
  switch (s) {
    case UpdateStrategy::Better:
      return "better";
    case UpdateStrategy::Last:
      return "last";
    case UpdateStrategy::Sum:
      return "sum";
  }
  return "better";
}

UpdateStrategy StrategyOf(const std::string& s) {
  if (s == "last") return UpdateStrategy::Last;
  if (s == "sum") return UpdateStrategy::Sum;
  return UpdateStrategy::Better;
}

// Returns false and leaves `out` as it was when there is no such board. RequireBoard is for
// callers to whom a missing board is an error.
bool FindBoard(PlatformDatabase& db, const std::string& name, LeaderboardInfo& out) {
  auto s = db.Prepare("SELECT name, version, descending, strategy FROM leaderboards WHERE name = ?");
  s.Bind(1, name);
  if (!s.Step()) return false;
  out = {s.Text(0), int(s.Int(1)), s.Int(2) != 0, StrategyOf(s.Text(3))};
  return true;
}

LeaderboardInfo RequireBoard(PlatformDatabase& db, const std::string& name) {
  LeaderboardInfo info;
  if (!FindBoard(db, name, info)) Throw(kErrorObjectNotFound, "没有名为 " + name + " 的排行榜");
  return info;
}

// Entries in rank order: value (by the board's direction), then who got there first. The two
// orders are fixed texts; only values are bound.
constexpr const char* kResultsDesc =
    "SELECT s.value, u.object_id, u.username, u.nickname, u.avatar, u.anonymous FROM statistics s "
    "JOIN users u ON u.object_id = s.object_id WHERE s.name = ? AND s.version = ? "
    "ORDER BY s.value DESC, s.updated_seq ASC, u.object_id ASC LIMIT ? OFFSET ?";
// Only the direction of the value is turned round here: among equal values the earlier score comes
// first on both kinds of board.
constexpr const char* kResultsAsc =
    "SELECT s.value, u.object_id, u.username, u.nickname, u.avatar, u.anonymous FROM statistics s "
    "JOIN users u ON u.object_id = s.object_id WHERE s.name = ? AND s.version = ? "
    "ORDER BY s.value ASC, s.updated_seq ASC, u.object_id ASC LIMIT ? OFFSET ?";
// The UNION adds the user to the list of friends, so the user's own score is ranked too. That is
// why the user id is bound twice.
constexpr const char* kFriendsDesc =
    "SELECT s.value, u.object_id, u.username, u.nickname, u.avatar, u.anonymous FROM statistics s "
    "JOIN users u ON u.object_id = s.object_id WHERE s.name = ? AND s.version = ? AND s.object_id IN "
    "(SELECT ? UNION SELECT friend_id FROM friends WHERE object_id = ?) "
    "ORDER BY s.value DESC, s.updated_seq ASC, u.object_id ASC LIMIT ? OFFSET ?";
constexpr const char* kFriendsAsc =
    "SELECT s.value, u.object_id, u.username, u.nickname, u.avatar, u.anonymous FROM statistics s "
    "JOIN users u ON u.object_id = s.object_id WHERE s.name = ? AND s.version = ? AND s.object_id IN "
    "(SELECT ? UNION SELECT friend_id FROM friends WHERE object_id = ?) "
    "ORDER BY s.value ASC, s.updated_seq ASC, u.object_id ASC LIMIT ? OFFSET ?";

// Reads columns by position, so all four queries above must select the same six in the same order.
std::vector<RankingEntry> ReadEntries(Statement& s, const LeaderboardInfo& board, int version, int skip,
                                      const std::vector<std::string>& keys) {
  std::vector<RankingEntry> out;
  auto wanted = [&](const char* k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); };
  while (s.Step()) {
    auto u = std::make_shared<PlatformUser>();
    u->objectId = s.Text(1);
    u->username = Account::BoundNickname(s.Text(2), Account::kMaxUsernameLength);
    u->anonymous = s.Int(5) != 0;
    // Only these two keys are known; others in `keys` are ignored without an error.
    if (wanted("nickname")) u->fields["nickname"] = Account::BoundNickname(s.Text(3));
    if (wanted("avatar")) u->fields["avatar"] = s.Text(4);
    // Ranks start at 0 and go on from the skipped rows: with skip 20 the first entry gets 20 and
    // the next 21. Equal values still get different ranks.
    out.push_back({skip + int(out.size()), u, board.name, s.Real(0), version});
  }
  return out;
}

// The lower bound matters for the query as well, as SQLite takes a negative LIMIT to mean no
// limit.
void CheckPage(int skip, int limit) {
  if (skip < 0) Throw(kErrorInvalidArgument, "skip 不能为负");
  if (limit < 1 || limit > Leaderboards::kMaxLimit)
    Throw(kErrorInvalidArgument, "limit 须在 1 到 " + std::to_string(Leaderboards::kMaxLimit) + " 之间");
}

}  // namespace

Leaderboards& Leaderboards::Get() {
  static Leaderboards l;
  return l;
}

Task<Void> Leaderboards::UpdateStatistics(const UserPtr& user,
                                          std::vector<std::pair<std::string, double>> statistics,
                                          bool overwrite) {
  return Publisher::Get().Async<Void>([user, statistics = std::move(statistics), overwrite] {
    auto& db = RequireDb();
    CheckUser(user);
    if (statistics.empty()) Throw(kErrorInvalidArgument, "没有要提交的成绩");
    // The whole batch is checked before the first write, so one bad name or value rejects all of
    // it.
    for (auto& [name, value] : statistics) {
      CheckName(name);
      if (!std::isfinite(value)) Throw(kErrorInvalidArgument, "成绩必须是有限的数");
    }
    PlatformDatabase::Transaction t(db);
    // Scores are applied in order, and a name given twice sees its own earlier write: 5 and then 3
    // on a Sum board add 8 in all.
    for (auto& [name, value] : statistics) {
      // The first score for an unknown name creates its board with the table's default settings;
      // an existing board is left as it is.
      db.Prepare("INSERT OR IGNORE INTO leaderboards(name) VALUES(?)").Bind(1, name).Run();
      LeaderboardInfo board = RequireBoard(db, name);
      auto old = db.Prepare("SELECT value FROM statistics WHERE name = ? AND version = ? AND object_id = ?");
      old.Bind(1, name).Bind(2, board.version).Bind(3, user->objectId);
      // Stands as submitted when the user has no score in this version or `overwrite` is set; the
      // board's strategy is then not consulted.
      double next = value;
      bool had = old.Step();
      if (had && !overwrite) {
        double prev = old.Real(0);
        switch (board.strategy) {
          case UpdateStrategy::Better:
            // With 50 stored and 40 submitted, a descending board keeps 50 and an ascending one,
            // where less is better, takes 40.
            next = board.descending ? std::max(prev, value) : std::min(prev, value);
            break;
          case UpdateStrategy::Last:
            next = value;
            break;
          case UpdateStrategy::Sum:
            next = prev + value;
            break;
        }
      }
      // `had` must be tested first, as without a row there is no old value to read. The skip also
      // holds for `overwrite`, so sending the same score again doesn't cost the user their place
      // among equals.
      if (had && next == old.Real(0)) continue;  // unchanged: keeps the time it was reached
      // The new sequence number is one above the highest in the whole table, or 1 when it is
      // empty, so a changed score ranks behind equal ones that were there before it.
      db.Prepare(
            "INSERT INTO statistics(name, version, object_id, value, updated_seq) "
            "VALUES(?1, ?2, ?3, ?4, (SELECT COALESCE(MAX(updated_seq), 0) + 1 FROM statistics)) "
            "ON CONFLICT(name, version, object_id) DO UPDATE SET value = excluded.value, updated_seq = "
            "excluded.updated_seq")
          .Bind(1, name)
          .Bind(2, board.version)
          .Bind(3, user->objectId)
          .Bind(4, next)
          .Run();
    }
    t.Commit();
    return Void{};
  });
}

Task<std::vector<RankingEntry>> Leaderboards::GetResults(const std::string& name,
                                                         const std::string& memberType, int version, int skip,
                                                         int limit, std::vector<std::string> selectKeys) {
  return Publisher::Get().Async<std::vector<RankingEntry>>([=] {
    auto& db = RequireDb();
    CheckName(name);
    if (memberType != kUserMember) Throw(kErrorUnsupported, "不支持的成员类型 " + memberType);
    CheckPage(skip, limit);
    // Comes before the board is read, so the version and direction used below are the ones in
    // force after the refresh.
    Populace::Get().Refresh(db, name);
    LeaderboardInfo board = RequireBoard(db, name);
    // kCurrentVersion stands for whatever version the board has now. Any other number is used as
    // given, and one without scores yields an empty list, not an error.
    int v = version == kCurrentVersion ? board.version : version;
    auto s = db.Prepare(board.descending ? kResultsDesc : kResultsAsc);
    s.Bind(1, name).Bind(2, v).Bind(3, limit).Bind(4, skip);
    return ReadEntries(s, board, v, skip, selectKeys);
  });
}

// Removes scores from each board's current version only; those from earlier rounds stay.
Task<Void> Leaderboards::DeleteStatistics(const UserPtr& user, std::vector<std::string> names) {
  return Publisher::Get().Async<Void>([user, names = std::move(names)] {
    auto& db = RequireDb();
    CheckUser(user);
    PlatformDatabase::Transaction t(db);
    for (auto& name : names) {
      CheckName(name);
      LeaderboardInfo board;
      // An unknown board has no score to delete, so it is passed over and the other names are
      // still handled.
      if (!FindBoard(db, name, board)) continue;
      db.Prepare("DELETE FROM statistics WHERE name = ? AND version = ? AND object_id = ?")
          .Bind(1, name)
          .Bind(2, board.version)
          .Bind(3, user->objectId)
          .Run();
    }
    t.Commit();
    return Void{};
  });
}

// Ranks count only the user and their friends: someone far down the full board can be 0 here.
Task<std::vector<RankingEntry>> Leaderboards::QueryFriendsRank(const UserPtr& user, const std::string& name,
                                                               int from, int limit) {
  return Publisher::Get().Async<std::vector<RankingEntry>>([=] {
    auto& db = RequireDb();
    CheckUser(user);
    CheckName(name);
    CheckPage(from, limit);
    LeaderboardInfo board = RequireBoard(db, name);
    auto s = db.Prepare(board.descending ? kFriendsDesc : kFriendsAsc);
    s.Bind(1, name)
        .Bind(2, board.version)
        .Bind(3, user->objectId)
        .Bind(4, user->objectId)
        .Bind(5, limit)
        .Bind(6, from);
    return ReadEntries(s, board, board.version, from, {"nickname", "avatar"});
  });
}

Task<Void> Leaderboards::AddFriend(const UserPtr& user, const std::string& friendObjectId) {
  return Publisher::Get().Async<Void>([user, friendObjectId] {
    auto& db = RequireDb();
    CheckUser(user);
    if (friendObjectId == user->objectId) Throw(kErrorInvalidArgument, "不能加自己为好友");
    if (!LoadUser(friendObjectId)) Throw(kErrorObjectNotFound, "找不到用户 " + friendObjectId);
    PlatformDatabase::Transaction t(db);
    // A friendship is stored as two rows, one each way, so the friends queries need to look at one
    // column only. IGNORE makes adding the same friend again harmless.
    for (auto [a, b] : {std::pair{user->objectId, friendObjectId}, std::pair{friendObjectId, user->objectId}})
      db.Prepare("INSERT OR IGNORE INTO friends(object_id, friend_id) VALUES(?, ?)")
          .Bind(1, a)
          .Bind(2, b)
          .Run();
    t.Commit();
    return Void{};
  });
}

Task<LeaderboardInfo> Leaderboards::CreateLeaderboard(const std::string& name, bool descending,
                                                      UpdateStrategy strategy) {
  return Publisher::Get().Async<LeaderboardInfo>([=] {
    auto& db = RequireDb();
    CheckName(name);
    LeaderboardInfo existing;
    // Unlike a submitted score, which creates a missing board and accepts an existing one, an
    // explicit create refuses a name already taken, so a board's direction and strategy aren't
    // changed under its scores.
    if (FindBoard(db, name, existing)) Throw(kErrorInvalidArgument, "排行榜 " + name + " 已存在");
    db.Prepare("INSERT INTO leaderboards(name, version, descending, strategy) VALUES(?, 0, ?, ?)")
        .Bind(1, name)
        .Bind(2, int64_t(descending))
        .Bind(3, StrategyText(strategy))
        .Run();
    // Read back from the table, so the caller gets the board as it was stored.
    return RequireBoard(db, name);
  });
}

Task<LeaderboardInfo> Leaderboards::GetLeaderboard(const std::string& name) {
  return Publisher::Get().Async<LeaderboardInfo>([=] { return RequireBoard(RequireDb(), name); });
}

// Starts a new round without deleting anything: going from version 3 to 4, new scores are stored
// under 4, and GetResults still finds the old ones when asked for 3.
Task<int> Leaderboards::ResetLeaderboard(const std::string& name) {
  return Publisher::Get().Async<int>([=] {
    auto& db = RequireDb();
    // An UPDATE that matches no row is no error in SQL, so an unknown name is turned away here
    // first.
    RequireBoard(db, name);
    db.Prepare("UPDATE leaderboards SET version = version + 1 WHERE name = ?").Bind(1, name).Run();
    return RequireBoard(db, name).version;
  });
}

}  // namespace sdk::publisher
