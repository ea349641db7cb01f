#pragma once
#include <random>
#include <string>
#include <vector>

namespace sdk::ads {

// A fictional ad source of the mediation: a network that bids in real time or a waterfall
// line with a fixed price.
struct AdSource {
  int networkFirmId;
  std::string networkName;
  std::string adsourceId;
  bool bidding;
  double priceMin, priceMax;  // eCPM range in CNY
};

const std::vector<AdSource>& AdSources();

// One step of a request's auction, at a fraction of the load latency.
struct AuctionStep {
  enum class Kind { StartBidding, FinishBidding, FailBidding, StartLoading, FinishLoading, FailLoading };
  Kind kind;
  double at;       // 0..1 of the latency
  int source;      // index into AdSources()
  int rank;        // place in the loading order
  double price;
  std::string errorCode, errorMessage;
};

// How a request goes: two or three sources take part, bidders bid, the best offers load in
// price order until one fills, or all fail.
struct AuctionPlan {
  std::vector<AuctionStep> steps;
  bool filled = false;
  int winner = -1;      // source index when filled
  double price = 0;
  int winnerRank = -1;
  std::string errorCode, errorMessage;  // the request's failure when not filled
};

AuctionPlan PlanAuction(std::mt19937_64& rng, double fillRate);

}  // namespace sdk::ads
