#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/AdNetwork.h"

namespace sdk::ads {

// Automatic loading shared by the full-screen formats: a registered placement loads by itself,
// loads again as soon as its ad is taken for a show, and retries a failed load after
// 2^min(6, n) seconds, n being the failures in a row.
class AutoLoadAds {
 public:
  AutoLoadAds(AdNetwork& net, AdFormat format);
  virtual ~AutoLoadAds();
  AutoLoadAds(const AutoLoadAds&) = delete;
  AutoLoadAds& operator=(const AutoLoadAds&) = delete;

  // Extra data echoed in the callback information of the placement's ads.
  void SetAutoLocalExtra(const std::string& placementId, const LocalExtra& extra);
  void AddAutoLoadPlacements(const std::vector<std::string>& placementIds);
  void RemoveAutoLoadPlacements(const std::vector<std::string>& placementIds);
  bool AutoLoadAdReady(const std::string& placementId) const;

  // --- state, for tests and the runner
  bool IsRegistered(const std::string& placementId) const;
  bool IsLoading(const std::string& placementId) const;
  bool IsFailed(const std::string& placementId) const;
  int FailuresInRow(const std::string& placementId) const;
  // Seconds until the pending retry of a failed placement, if one is pending.
  std::optional<double> RetryIn(const std::string& placementId) const;
  std::vector<std::string> Placements() const;
  static double BackoffSeconds(int failuresInRow);

 protected:
  // The ready ad of the placement, taken for a show; the next load starts at once.
  std::optional<ServedAd> TakeForShow(const std::string& placementId);
  virtual void EmitLoaded(const AdEvent& e) = 0;
  virtual void EmitLoadFailed(const AdErrorEvent& e) = 0;
  virtual SourceSink Sink() = 0;
  virtual CreativeKind KindFor(const std::string& placementId) = 0;
  LocalExtra ExtraOf(const std::string& placementId) const;

  AdNetwork& net_;
  AdFormat format_;

 private:
  struct Slot {
    bool registered = false;
    LocalExtra extra;
    bool loading = false;
    bool failed = false;
    int failures = 0;
    uint64_t loadToken = 0;
    uint64_t retryToken = 0;
    double retryAt = 0;
    std::optional<ServedAd> ad;
  };
  void Load(const std::string& placementId);
  void Finish(const std::string& placementId, LoadResult result);
  std::map<std::string, Slot> slots_;
};

}  // namespace sdk::ads
