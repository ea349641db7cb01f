#pragma once
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/EnumNames.h"
#include "game/ads/AdsEnums.h"
#include "game/data/ItemMap.h"
#include "game/sim/Persona.h"

namespace game {
class 图鉴;
}

namespace game::sim {

class SimRuntime;

// Where an item came from or went to.
#define AC_SIM_SOURCES(X)        \
  X(Hub, "hub video")            \
  X(Feed, "feed")                \
  X(Refusal, "refusal")          \
  X(Challenge, "challenge")      \
  X(Video, "welfare video")      \
  X(Achievement, "achievements") \
  X(Task, "daily tasks")         \
  X(Synthesis, "synthesis")
enum class Source : int { AC_SIM_SOURCES(AC_ENUM_MEMBER) Count };
const char* SourceName(Source s);
constexpr int kSources = int(Source::Count);

// What a run records, fixed from the tables: the series, the tracked items and the milestones.
struct Layout {
  std::vector<std::string> metricNames;  // level, cards by rarity, achievements, then every item
  std::vector<int32_t> itemIds;          // 10010 (experience, from ExpCur) first, then the inventory items
  std::vector<std::string> itemNames;
  std::vector<int32_t> itemTypes;  // 类型 of each item (10: experience)
  std::vector<std::string> milestoneNames;
  std::vector<int32_t> achievementIds;  // milestones kFixedMilestones.. in this order
  std::vector<int32_t> cardIds;         // then these
  int sampleCount = 0;
  double sampleSeconds = 60;
  // Flows are also kept per stretch of play time ("bucket") and per placement that paid them;
  // the last placement index stands for payments of several ads at once (a screenful shown).
  int flowBuckets = 1;
  double bucketSeconds = 3600;
  std::vector<std::string> placementIds;
  std::vector<int32_t> placementKinds;  // BaseAdsType of each placement's slot

  static constexpr int kFirstItemMetric = 5;
  static constexpr int kFixedMilestones = 6;  // first card, gold, shining, level 10, 30, 60

  // From the loaded tables, for `hours` of play sampled `samples` + 1 times (0 and the end included).
  static Layout FromTables(double hours, int samples);
  int metrics() const { return int(metricNames.size()); }
  int milestones() const { return int(milestoneNames.size()); }
  int items() const { return int(itemIds.size()); }
  int placements() const { return int(placementIds.size()) + 1; }
  int BucketOf(double seconds) const {
    return std::clamp(int(seconds / bucketSeconds), 0, flowBuckets - 1);
  }
  size_t bucketFlowSize() const { return size_t(flowBuckets) * size_t(items()) * kSources; }
  size_t adFlowSize() const { return size_t(flowBuckets) * size_t(placements()) * size_t(items()); }
  int PlacementIndex(const std::string& id) const;
};

// Where one player's results go (buffers sized by the layout).
struct PlayerOut {
  int32_t* samples = nullptr;   // [sampleCount][metrics]
  float* milestones = nullptr;  // [milestones]: seconds of play, -1 when never reached
  int64_t* flows = nullptr;     // [items][kSources], added to (a worker's sums)
  float* milestoneDays = nullptr;  // [milestones]: the day of play (0: the first) it was reached
  int64_t* bucketFlows = nullptr;  // [bucket][items][kSources], added to
  int64_t* adFlows = nullptr;      // [bucket][placements][items]: earned, added to
};

// One simulated player: plays the modes through the game's own rules on the live record
// (LocalData::playerData), on simulated time. The game's generator draws what the game draws;
// the player's own choices (which mode, how long) come from a generator of its own, so a script
// of actions gives the same record as the same actions played through the screens.
class SimPlayer {
 public:
  SimPlayer(SimRuntime& runtime, const Layout& layout, const Persona& persona, PlayerOut out);

  // A whole player: `hours` of play in sessions as the persona plays them.
  void Play(double hours, uint64_t seed);

  // --- the actions (Play strings them together; tests script them)
  void StartGame(uint64_t seed);   // a new record, the persona's occupation chosen
  void OpenHub();                  // a session begins on the hub
  void StayOnHub(double seconds);  // the hub's main video cycle
  void Feed(double seconds);       // the immersive feed, left after `seconds`
  void Refusal(double seconds);    // the refusal mode, left after `seconds`
  void Challenge(double seconds);  // challenge levels, one attempt after another
  // The feed's steps, as its screen takes them: opening shows the current channel, "NextButton"
  // takes it down and shows the next, leaving takes it down and pays every channel seen.
  void FeedOpen();
  void FeedNext();
  void FeedLeave();
  // The refusal mode's steps: opening deals a screenful, "RefuseButton" refuses it and deals the
  // next, leaving refuses the last and pays every screenful.
  void RefusalOpen();
  void RefusalRefuse();
  void RefusalLeave();
  // One attempt at `level` from its confirmed start: the player closes `closes` banners, the
  // top-most first, and the attempt ends `seconds` later (the end button or the countdown); the
  // result is confirmed. False when the level has no row.
  bool ChallengeAttempt(int32_t level, int closes, double seconds);
  // Time passes on the screen in front.
  void Wait(double seconds);
  void Videos(double seconds);  // the full-screen ads of the ad list, one after another
  // One welfare video: watched to its end and paid, or left after `seconds`; false when skipped.
  bool WatchVideo(bool toEnd, double seconds);
  // One full-screen ad of `kind` (601, 606: videos; 602, 603, 607, 608: interstitials, which pay
  // when closed); false when skipped or not a full-screen kind.
  bool WatchAd(AdsType kind, bool toEnd, double seconds);
  void CloseGame();  // a session ends
  void NextDay();    // the calendar moves on (new daily tasks)
  void Finish();     // fills the samples up to the end

  double now() const { return t_; }

 private:
  struct Card {
    const 图鉴* row;
    std::string key;
    int rarity;
    std::vector<std::pair<std::string, int32_t>> needs;
  };

  void Advance(double seconds);
  void Sample();
  std::vector<int64_t> Snapshot() const;
  // Runs `f` and books what it changed in the record to `s`; what `f` earned from ads goes to
  // their placements: through AdReward, or all of it to `placement` when one is given.
  template <class F>
  void Pay(Source s, F&& f, const std::string* placement = nullptr);
  ItemMap AdReward(const std::string& id, int32_t seconds);
  void Settle();
  void CheckMilestones();
  double Vary(double mean, double spread);

  // The hub's main video, as the hub (MainPanel) runs it: shown when the hub is on top, closed
  // and paid once per show when covered or every 50 s; its stopwatch runs from the show.
  void HubShow();
  void HubPay();
  void HubCover();
  void HubUncover();
  void HubTicks();

  SimRuntime& rt_;
  const Layout& layout_;
  const Persona& persona_;
  PlayerOut out_;
  std::mt19937_64 choices_;
  double t_ = 0;
  double end_ = 0;
  int nextSample_ = 0;
  std::vector<Card> cards_;
  std::vector<std::string> itemKeys_;

  // hub state
  std::vector<std::string> hubIds_;
  int hubIndex_ = 0;
  std::string hubId_;
  int hubW_ = 0, hubH_ = 0, hubX_ = 0, hubY_ = 0;
  bool hubOpen_ = false, hubOnTop_ = false;
  double hubShownAt_ = 0;
  double hubNextTick_ = 0;
  bool hubShowing_ = false;

  // feed state: the channel index lives as long as the game (the pooled panel keeps it)
  int feedIndex_ = 0;
  bool feedOpen_ = false;
  std::string feedShown_;
  double feedShownAt_ = 0;
  double feedTaskSeconds_ = 0;  // the task manager's fraction of a feed second
  std::vector<std::pair<std::string, int32_t>> feedRecords_;

  // refusal state
  std::vector<std::string> refuseShown_;
  double refuseDealtAt_ = 0;
  std::vector<std::pair<std::string, int32_t>> refuseRecords_;
  void RefusalDeal();
  void RefusalTakeDown();

  std::vector<std::pair<int, ItemMap>> pendingAds_;  // AdReward's payments inside one Pay
  std::unordered_map<std::string, int> placementIndex_;

  // what the milestones last saw
  int64_t seenExp_ = -1;
  size_t seenAchievements_ = 0, seenCards_ = 0;
};

}  // namespace game::sim
