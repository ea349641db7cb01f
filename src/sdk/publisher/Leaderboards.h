#pragma once
#include <string>
#include <utility>
#include <vector>

#include "sdk/publisher/PlatformUser.h"
#include "sdk/publisher/Task.h"

namespace sdk::publisher {

// One line of a leaderboard. Ranks count from 0, the first place.
struct RankingEntry {
  int rank = 0;
  UserPtr user;
  std::string statisticName;
  double value = 0;
  int version = 0;
};

// How a submission without the overwrite flag changes a user's value.
enum class UpdateStrategy { Better, Last, Sum };

struct LeaderboardInfo {
  std::string name;
  int version = 0;
  bool descending = true;
  UpdateStrategy strategy = UpdateStrategy::Better;
};

// The cloud store's leaderboards, kept in the platform's database: one statistic per user
// and board name in each version of the board, and the users' friends.
class Leaderboards {
 public:
  static Leaderboards& Get();
  static constexpr const char* kUserMember = "_User";
  static constexpr int kCurrentVersion = -1;
  static constexpr int kMaxLimit = 100;

  // Submits the user's values. A board first seen here is made descending, keeping the better
  // value. Without `overwrite` the board's strategy decides the new value; with it the value
  // given replaces the old one.
  Task<Void> UpdateStatistics(const UserPtr& user, std::vector<std::pair<std::string, double>> statistics,
                              bool overwrite);
  // The board's entries in rank order from place `skip`, at most `limit` of them. The user
  // objects carry their object id, user name and the fields named in `selectKeys`.
  Task<std::vector<RankingEntry>> GetResults(const std::string& name, const std::string& memberType, int version,
                                             int skip, int limit, std::vector<std::string> selectKeys = {});
  Task<Void> DeleteStatistics(const UserPtr& user, std::vector<std::string> names);
  // The ranking among `user` and their friends, from place `from`; the users carry "nickname".
  Task<std::vector<RankingEntry>> QueryFriendsRank(const UserPtr& user, const std::string& name, int from, int limit);
  // Makes two users friends of each other.
  Task<Void> AddFriend(const UserPtr& user, const std::string& friendObjectId);
  Task<LeaderboardInfo> CreateLeaderboard(const std::string& name, bool descending, UpdateStrategy strategy);
  Task<LeaderboardInfo> GetLeaderboard(const std::string& name);
  // Starts the board's next version; the old one keeps its values. Completes with the new version.
  Task<int> ResetLeaderboard(const std::string& name);

  void Reset() {}
};

}  // namespace sdk::publisher
