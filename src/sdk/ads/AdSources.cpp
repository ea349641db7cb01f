/*
 * Plans a simulated ad request in full before it plays: who bids, which offers load and how it
 * ends. PlanAuction draws from the caller's generator and the table in AdSources, and returns
 * steps timed as fractions of the load latency, with bidding in 0 to 0.35 and loading in 0.4 to 1.
 * Each random choice advances the generator, so adding or reordering draws changes the plans a
 * given seed yields.
 */
#include "sdk/ads/AdSources.h"

#include <algorithm>
#include <cmath>

namespace sdk::ads {

// Built on the first call and kept for the program's life. Plans store positions in this list, and
// PlanAuction names 0 and 1 as bidders and 2 as the waterfall line, so the order must match it.
const std::vector<AdSource>& AdSources() {
  static const std::vector<AdSource> sources{
      {801, "星河广告", "xh_5102", true, 38, 126},
      {802, "青鸟联盟", "qn_2207", true, 25, 98},
      {803, "果壳聚合", "gk_9031", false, 30, 45},
  };
  return sources;
}

namespace {

double Uniform(std::mt19937_64& rng, double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }

struct Failure {
  const char* code;
  const char* message;
};

// Picks are uniform, so the repeated entry acts as a weight: 4001 comes up in three of five
// failures.
const Failure kRequestFailures[] = {
    {"4001", "No fill: 所有广告源均未返回广告"},
    {"4001", "No fill: 所有广告源均未返回广告"},
    {"4001", "No fill: 所有广告源均未返回广告"},
    {"2002", "Request timeout: 广告源请求超时"},
    {"4008", "Request too frequent: 请求过于频繁, 请稍后再试"},
};
const Failure kBidFailures[] = {
    {"10001", "bid no fill: 竞价未出价"},
    {"10003", "bid timeout: 竞价超时"},
    {"10004", "bid price below floor: 出价低于底价"},
};
const Failure kLoadFailures[] = {
    {"20001", "no ad: 广告源无填充"},
    {"20003", "creative download failed: 素材下载失败"},
    {"20005", "ad source timeout: 广告源加载超时"},
};

// N is deduced from the array, and the distribution includes both ends, hence N - 1.
template <size_t N>
const Failure& Pick(std::mt19937_64& rng, const Failure (&list)[N]) {
  return list[std::uniform_int_distribution<size_t>(0, N - 1)(rng)];
}

}  // namespace

AuctionPlan PlanAuction(std::mt19937_64& rng, double fillRate) {
  using K = AuctionStep::Kind;
  AuctionPlan plan;
  const auto& sources = AdSources();
  // Both bidders always take part; the waterfall line joins about half the requests.
  std::vector<int> taking{0, 1};
  if (Uniform(rng, 0, 1) < 0.5) taking.push_back(2);
  // The outcome is drawn before any bid, and the steps below are made to agree with it. A rate of
  // 0 never fills.
  plan.filled = Uniform(rng, 0, 1) < fillRate;

  struct Offer {
    int source;
    double price;
  };
  std::vector<Offer> offers;
  for (int s : taking)
    if (sources[size_t(s)].bidding) plan.steps.push_back({K::StartBidding, 0.0, s, -1, 0, "", ""});
  bool anyBid = false;
  for (int s : taking) {
    const AdSource& src = sources[size_t(s)];
    // Rounded to two decimals, so 61.237 becomes 61.24.
    double price = std::round(Uniform(rng, src.priceMin, src.priceMax) * 100) / 100;
    // A waterfall line offers its price directly and gets no bidding steps.
    if (!src.bidding) {
      offers.push_back({s, price});
      continue;
    }
    bool bids = Uniform(rng, 0, 1) < 0.8;
    if (bids) {
      anyBid = true;
      offers.push_back({s, price});
      plan.steps.push_back({K::FinishBidding, 0.35, s, -1, price, "", ""});
    } else {
      const Failure& f = Pick(rng, kBidFailures);
      plan.steps.push_back({K::FailBidding, 0.35, s, -1, 0, f.code, f.message});
    }
  }
  // Happens when both bidders decline and the waterfall line is absent. Source 0 then has its
  // failed step rewritten in place, which keeps a single bidding result per bidder.
  if (plan.filled && offers.empty()) {
    // A filled request needs an offer: the first bidder's bid stood after all.
    int s = taking.front();
    double price = std::round(Uniform(rng, sources[size_t(s)].priceMin, sources[size_t(s)].priceMax) * 100) / 100;
    for (auto& st : plan.steps)
      if (st.source == s && st.kind == K::FailBidding) st = {K::FinishBidding, 0.35, s, -1, price, "", ""};
    offers.push_back({s, price});
    anyBid = true;
  }
  // Highest price first; equal prices keep the order of the source list.
  std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) { return a.price > b.price; });

  // Offers load in price order; a filled request stops at the one that fills.
  int fillsAt = -1;
  if (plan.filled) {
    // The last offer is the fallback, so a filled plan has a winner even if every earlier draw
    // misses. With three offers the chances are 0.8, 0.16 and 0.04.
    fillsAt = int(offers.size()) - 1;
    for (int i = 0; i + 1 < int(offers.size()); ++i)
      if (Uniform(rng, 0, 1) < 0.8) {
        fillsAt = i;
        break;
      }
  }
  // Without offers this is 0, and the loop with its divisions is skipped.
  int attempts = plan.filled ? fillsAt + 1 : int(offers.size());
  for (int i = 0; i < attempts; ++i) {
    // Attempts share the span from 0.4 to 1 equally, and all but the last end 0.02 early so that a
    // failure precedes the next start. Two attempts run 0.4 to 0.68 and 0.7 to 1.
    double start = 0.4 + 0.6 * i / attempts;
    double end = 0.4 + 0.6 * (i + 1) / attempts - (i + 1 == attempts ? 0.0 : 0.02);
    const Offer& o = offers[size_t(i)];
    plan.steps.push_back({K::StartLoading, start, o.source, i, o.price, "", ""});
    if (i == fillsAt) {
      plan.steps.push_back({K::FinishLoading, end, o.source, i, o.price, "", ""});
      plan.winner = o.source;
      plan.price = o.price;
      plan.winnerRank = i;
    } else {
      const Failure& f = Pick(rng, kLoadFailures);
      plan.steps.push_back({K::FailLoading, end, o.source, i, o.price, f.code, f.message});
    }
  }
  if (!plan.filled) {
    // 4005 is kept for requests where nobody offered anything; if offers existed but none filled,
    // a general request failure is picked.
    const Failure& f = anyBid || !offers.empty() ? Pick(rng, kRequestFailures)
                                                 : Failure{"4005", "Bidding failed: 所有竞价广告源均未出价"};
    plan.errorCode = f.code;
    plan.errorMessage = f.message;
  }
  // Stability keeps steps with equal times, such as both bidding results at 0.35, in the order
  // they were added.
  std::stable_sort(plan.steps.begin(), plan.steps.end(),
                   [](const AuctionStep& a, const AuctionStep& b) { return a.at < b.at; });
  return plan;
}

}  // namespace sdk::ads
