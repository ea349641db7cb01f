/*
 * Makes up leaderboard players from a seed and writes their daily figures into the platform
 * database. Load parses the configuration and passes it to Configure; Refresh then computes each
 * player's Value for today on a configured board and stores what changed. Names and figures are
 * worked out afresh from the configuration, so the only state besides it is the set of boards
 * already done for a day.
 */
#include "sdk/publisher/Populace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "sdk/publisher/PlatformDatabase.h"

namespace sdk::publisher {
namespace {

// Maps the low 24 bits to [0, 1): 0x800000 gives 0.5, and 1 is never reached.
double Unit(uint32_t h) { return double(h & 0xFFFFFF) / double(0x1000000); }

// The two halves of a nickname; 16 x 16 names, handed out without repeats.
constexpr const char* kFirst[] = {"广告", "摸鱼", "熬夜", "躺平", "快乐", "佛系", "暴躁", "勤劳",
                                  "无敌", "咸鱼", "元气", "迷糊", "超级", "隔壁", "深夜", "周末"};
constexpr const char* kSecond[] = {"小王", "达人", "猫咪", "阿姨", "少年", "大叔", "选手", "玩家",
                                   "狂魔", "本人", "同学", "老板", "能手", "大师", "学徒", "星人"};

// `lo` and `hi` may already be overwritten when this returns false; Parse drops the whole
// configuration then.
bool Range(const nlohmann::json& j, const char* key, double& lo, double& hi) {
  if (!j.contains(key) || !j[key].is_array() || j[key].size() != 2 || !j[key][0].is_number() ||
      !j[key][1].is_number())
    return false;
  lo = j[key][0].get<double>();
  hi = j[key][1].get<double>();
  return std::isfinite(lo) && std::isfinite(hi) && lo <= hi && lo >= 0;
}

}  // namespace

Populace& Populace::Get() {
  static Populace p;
  return p;
}

// Counts years from March, so the leap day comes last, in 400-year eras of 146097 days. For
// 1970-01-01 the year becomes 1969, era 4, day 135080 of that era, and 584388 + 135080 - 719468 =
// 0.
int64_t Populace::DayNumber(int y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int64_t Populace::Today() const {
  if (today_) return today_();
  std::time_t now = engine::WallClock::NowSeconds();
  std::tm local{};
  localtime_r(&now, &local);
  return DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Builds into a local and moves it to `out` only at the end, so a failure leaves `out` as it was.
bool Populace::Parse(std::string_view text, PopulaceConfig& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
  // fails the next check.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return fail("not a JSON object");
  PopulaceConfig c;
  if (!j.contains("seed") || !j["seed"].is_number_unsigned()) return fail("seed must be a whole number");
  c.seed = uint32_t(j["seed"].get<uint64_t>());
  if (!j.contains("players") || !j["players"].is_number_integer())
    return fail("players must be a whole number");
  c.players = j["players"].get<int>();
  if (c.players < 0 || c.players > kMaxPlayers)
    return fail("players must be 0 .. " + std::to_string(kMaxPlayers));
  int y = 0, m = 0, d = 0;
  if (!j.contains("epoch") || !j["epoch"].is_string() ||
      std::sscanf(j["epoch"].get<std::string>().c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3 || m < 1 || m > 12 ||
      d < 1 || d > 31)
    return fail("epoch must be a date YYYY-MM-DD");
  c.epochDay = DayNumber(y, m, d);
  if (!j.contains("boards") || !j["boards"].is_array()) return fail("boards must be a list");
  for (const auto& b : j["boards"]) {
    PopulaceBoard board;
    if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) return fail("a board needs a name");
    board.name = b["name"].get<std::string>();
    if (board.name.empty() || board.name.size() > 64) return fail("a board name must be 1 to 64 bytes");
    if (!Range(b, "base", board.baseMin, board.baseMax))
      return fail(board.name + ": base must be [low, high], 0 <= low <= high");
    if (!Range(b, "perDay", board.perDayMin, board.perDayMax))
      return fail(board.name + ": perDay must be [low, high], 0 <= low <= high");
    if (b.contains("cap")) {
      if (!b["cap"].is_number() || b["cap"].get<double>() < 0)
        return fail(board.name + ": cap must be a number >= 0");
      board.cap = b["cap"].get<double>();
    }
    c.boards.push_back(std::move(board));
  }
  out = std::move(c);
  return true;
}

// A missing file gives no players and no log line; one that Parse rejects is logged and gives no
// players either.
void Populace::Load(const std::filesystem::path& assetRoot) {
  std::ifstream in(assetRoot / kFile, std::ios::binary);
  PopulaceConfig c;
  if (!in) {
    Configure(c);
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  if (!Parse(text.str(), c, &error)) {
    engine::Log::Error("排行榜的其他玩家无法读取 (" + std::string(kFile) + "): " + error);
    c = PopulaceConfig{};
  }
  Configure(std::move(c));
}

void Populace::Configure(PopulaceConfig config) {
  config_ = std::move(config);
  // Boards marked as done were filled from the old configuration, so they must be worked out
  // again.
  fresh_.clear();
}

std::string Populace::ObjectId(int index) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "fictional-%03d", index);
  return buffer;
}

// With a low seed byte of 0, player 1 gets k = 167 = 0xA7, which picks kFirst[10] and kSecond[7].
// Names stay distinct only while kMaxPlayers is at most 256.
std::string Populace::Name(int index) const {
  // An odd multiplier walks all 256 names once: no two players share one.
  uint32_t k = (uint32_t(index) * 167U + (config_.seed & 0xFFU)) & 0xFFU;
  return std::string(kFirst[k >> 4]) + kSecond[k & 0xF];
}

// With a base of 0 to 100 and Unit(h) at 0.5, the start is 100 * 0.5^1.8, about 28.7; growing by 2
// a day it reaches 48.7 after ten days and is returned as 48. Days before the epoch count as 0.
double Populace::Value(const PopulaceBoard& board, int index, int64_t day) const {
  uint32_t h = engine::HashMix(config_.seed ^ engine::HashMix(uint32_t(index) * 0x9E3779B9U) ^
                               engine::HashMix(uint32_t(std::hash<std::string>{}(board.name))));
  // Most players are casual, a few are keen: the skew puts most starts near the low end.
  double start = board.baseMin + (board.baseMax - board.baseMin) * std::pow(Unit(h), 1.8);
  // A second hash keeps the growth rate from simply following the start.
  double rate =
      board.perDayMin + (board.perDayMax - board.perDayMin) * Unit(engine::HashMix(h ^ 0x5bd1e995U));
  double days = double(std::max<int64_t>(0, day - config_.epochDay));
  return std::floor(std::clamp(start + rate * days, 0.0, board.cap));
}

void Populace::Refresh(PlatformDatabase& db, const std::string& name) {
  auto board = std::find_if(config_.boards.begin(), config_.boards.end(),
                            [&](const PopulaceBoard& b) { return b.name == name; });
  if (board == config_.boards.end() || config_.players <= 0) return;
  int64_t today = Today();
  if (fresh_.count({name, today})) return;
  PlatformDatabase::Transaction t(db);
  db.Prepare("INSERT OR IGNORE INTO leaderboards(name) VALUES(?)").Bind(1, name).Run();
  auto version = db.Prepare("SELECT version FROM leaderboards WHERE name = ?");
  version.Bind(1, name);
  int64_t v = version.Step() ? version.Int(0) : 0;
  for (int i = 0; i < config_.players; ++i) {
    std::string id = ObjectId(i), nick = Name(i);
    // The user row must exist before the statistics row that references it. anonymous = 1 keeps
    // these names out of the unique nickname index, so they cannot collide with a registered
    // user's.
    db.Prepare(
          "INSERT OR IGNORE INTO users(object_id, username, nickname, avatar, anonymous, created_at) "
          "VALUES(?, ?, ?, '', 1, 0)")
        .Bind(1, id)
        .Bind(2, nick)
        .Bind(3, nick)
        .Run();
    double value = Value(*board, i, today);
    auto old = db.Prepare("SELECT value FROM statistics WHERE name = ? AND version = ? AND object_id = ?");
    old.Bind(1, name).Bind(2, v).Bind(3, id);
    if (old.Step() && old.Real(0) == value) continue;  // unchanged: keeps the time it was reached
    // updated_seq becomes one above the table's highest, so a changed figure ranks as newer than
    // those written before it.
    db.Prepare(
          "INSERT INTO statistics(name, version, object_id, value, updated_seq) "
          "VALUES(?1, ?2, ?3, ?4, (SELECT COALESCE(MAX(updated_seq), 0) + 1 FROM statistics)) "
          "ON CONFLICT(name, version, object_id) DO UPDATE SET value = excluded.value, updated_seq = "
          "excluded.updated_seq")
        .Bind(1, name)
        .Bind(2, v)
        .Bind(3, id)
        .Bind(4, value)
        .Run();
  }
  t.Commit();
  // Marked only after the commit, so a refresh that throws is done again at the next call.
  fresh_.insert({name, today});
}

}  // namespace sdk::publisher
