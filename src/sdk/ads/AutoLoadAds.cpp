/*
 * Keeps one ad in stock for each registered placement. Registering starts a load; success stores
 * the ad in the placement's slot, failure schedules another try after a growing wait, and taking
 * the ad for showing starts the next load. Load and Finish drive this cycle, and a slot's tokens
 * tell which load or retry is pending. Slots outlive removal, so stored ads and extras remain.
 */
#include "sdk/ads/AutoLoadAds.h"

#include <algorithm>
#include <cmath>

namespace sdk::ads {

AutoLoadAds::AutoLoadAds(AdNetwork& net, AdFormat format) : net_(net), format_(format) {}

AutoLoadAds::~AutoLoadAds() = default;

// Doubles with each failure in a row: 2 seconds after the first, 8 after the third, 64 from the
// sixth on.
double AutoLoadAds::BackoffSeconds(int failuresInRow) { return std::pow(2.0, std::min(6, std::max(0, failuresInRow))); }

void AutoLoadAds::SetAutoLocalExtra(const std::string& placementId, const LocalExtra& extra) {
  // May create a slot that is not registered. The extra is read when a load starts, so one already
  // running keeps the old value.
  slots_[placementId].extra = extra;
}

void AutoLoadAds::AddAutoLoadPlacements(const std::vector<std::string>& placementIds) {
  for (const auto& id : placementIds) {
    Slot& s = slots_[id];
    if (s.registered) continue;
    s.registered = true;
    net_.DebugLine(std::string("自动加载 ") + FormatName(format_) + " " + id);
    // A slot registered again may still hold its earlier ad, and then needs no load.
    if (!s.ad && !s.loading && !s.retryToken) Load(id);
  }
}

void AutoLoadAds::RemoveAutoLoadPlacements(const std::vector<std::string>& placementIds) {
  for (const auto& id : placementIds) {
    auto it = slots_.find(id);
    if (it == slots_.end()) continue;
    Slot& s = it->second;
    s.registered = false;
    // Both are cancelled so that neither a result nor a retry arrives for a removed placement. A
    // stored ad stays and can still be shown.
    net_.Cancel(s.loadToken);
    net_.Cancel(s.retryToken);
    s.loadToken = s.retryToken = 0;
    s.loading = false;
  }
}

bool AutoLoadAds::AutoLoadAdReady(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  return it != slots_.end() && it->second.ad.has_value();
}

bool AutoLoadAds::IsRegistered(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  return it != slots_.end() && it->second.registered;
}

bool AutoLoadAds::IsLoading(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  return it != slots_.end() && it->second.loading;
}

bool AutoLoadAds::IsFailed(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  return it != slots_.end() && it->second.failed && !it->second.ad;
}

int AutoLoadAds::FailuresInRow(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  return it == slots_.end() ? 0 : it->second.failures;
}

std::optional<double> AutoLoadAds::RetryIn(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  if (it == slots_.end() || !it->second.retryToken) return std::nullopt;
  return std::max(0.0, it->second.retryAt - net_.now());
}

std::vector<std::string> AutoLoadAds::Placements() const {
  std::vector<std::string> ids;
  for (auto& [id, s] : slots_)
    if (s.registered) ids.push_back(id);
  return ids;
}

LocalExtra AutoLoadAds::ExtraOf(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  return it == slots_.end() ? LocalExtra{} : it->second.extra;
}

std::optional<ServedAd> AutoLoadAds::TakeForShow(const std::string& placementId) {
  auto it = slots_.find(placementId);
  if (it == slots_.end() || !it->second.ad) return std::nullopt;
  std::optional<ServedAd> ad = std::move(it->second.ad);
  // Moving out of an optional leaves it engaged, so without the reset the slot would still report
  // an ad as ready.
  it->second.ad.reset();
  if (it->second.registered) Load(placementId);
  return ad;
}

void AutoLoadAds::Load(const std::string& placementId) {
  Slot& s = slots_[placementId];
  s.loading = true;
  s.retryToken = 0;
  s.loadToken = net_.StartLoad(format_, placementId, AdSize{}, s.extra, KindFor(placementId), Sink(),
                               [this, placementId](LoadResult r) { Finish(placementId, std::move(r)); });
}

void AutoLoadAds::Finish(const std::string& placementId, LoadResult result) {
  Slot& s = slots_[placementId];
  s.loading = false;
  s.loadToken = 0;
  if (result.ok) {
    s.failed = false;
    s.failures = 0;
    // Copies the info before the ad is moved away on the next line.
    AdEvent e{placementId, result.ad.info};
    s.ad = std::move(result.ad);
    // Sent after storing, so a listener can take the ad at once.
    EmitLoaded(e);
    return;
  }
  s.failed = true;
  ++s.failures;
  EmitLoadFailed(result.error);
  // Tested after the event, since a listener may have removed the placement.
  if (!s.registered) return;
  double wait = BackoffSeconds(s.failures);
  s.retryAt = net_.now() + wait;
  net_.DebugLine("加载失败, " + std::to_string(int(wait)) + " 秒后重试 " + placementId);
  s.retryToken = net_.Schedule(wait, [this, placementId] {
    Slot& slot = slots_[placementId];
    slot.retryToken = 0;
    // The state may have changed during the wait, so it is tested again.
    if (slot.registered && !slot.ad && !slot.loading) Load(placementId);
  });
}

}  // namespace sdk::ads
