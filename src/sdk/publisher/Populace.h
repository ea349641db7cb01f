#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::publisher {

class PlatformDatabase;

// One leaderboard the platform's other players are on: where their figures start and how much
// they grow a day, at most `cap`.
struct PopulaceBoard {
  std::string name;
  double baseMin = 0, baseMax = 0;
  double perDayMin = 0, perDayMax = 0;
  double cap = 1e12;
};

struct PopulaceConfig {
  uint32_t seed = 0;
  int players = 0;       // at most kMaxPlayers
  int64_t epochDay = 0;  // the day their growth starts, in days since 1970-01-01
  std::vector<PopulaceBoard> boards;
};

// The platform's other players, so a leaderboard is alive on a machine where only one person
// plays: a few dozen fictional users whose figures on the configured boards grow with the
// local calendar. Names and figures come from the seed alone, so every machine sees the same
// players on the same day.
class Populace {
 public:
  static constexpr int kMaxPlayers = 200;
  static constexpr const char* kFile = "Resources/Platform/populace.json";

  static Populace& Get();

  // Reads a population from JSON text; false with `error` set when it is not one.
  static bool Parse(std::string_view text, PopulaceConfig& out, std::string* error);
  // Reads kFile below the asset root; no population (and one log line) when it cannot.
  void Load(const std::filesystem::path& assetRoot);
  void Configure(PopulaceConfig config);
  const PopulaceConfig& config() const { return config_; }

  // The local calendar day, in days since 1970-01-01; tests fix it.
  void SetToday(std::function<int64_t()> today) { today_ = std::move(today); }
  int64_t Today() const;
  static int64_t DayNumber(int year, int month, int day);

  static std::string ObjectId(int index);
  std::string Name(int index) const;
  // The figure of player `index` on `board` on day `day` (a whole number, never negative).
  double Value(const PopulaceBoard& board, int index, int64_t day) const;

  // Brings the players' figures on `board` up to today, once a day; the board is made when it
  // does not exist. Nothing for a board the population is not on. Runs inside service work.
  void Refresh(PlatformDatabase& db, const std::string& board);
  // Forgets which boards are up to date (a new run of the SDK).
  void Reset() { fresh_.clear(); }

 private:
  PopulaceConfig config_;
  std::function<int64_t()> today_;
  std::set<std::pair<std::string, int64_t>> fresh_;
};

}  // namespace sdk::publisher
