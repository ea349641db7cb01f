/*
 * Loads native ads into one slot per placement and renders them into views known by a numeric
 * handle. LoadNativeAd starts a load and Finish stores its result in the slot; RenderAdToScene
 * uses up the stored ad at once, or leaves a pending request that Finish carries out when an ad
 * arrives. Rendered views are kept in a map by handle, which the state queries read and which
 * ReleaseView and Forget must keep free of dead pointers. Listener callbacks are posted to a later
 * turn.
 */
#include "sdk/ads/NativeAd.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "sdk/ads/NativeRenderView.h"

namespace sdk::ads {

NativeAd::NativeAd(AdNetwork& net) : net_(net) {}

NativeAd::~NativeAd() = default;

NativeAd& NativeAd::Instance() { return AdNetwork::Get().native(); }

namespace {
AdSize NativeSizeFrom(const LoadExtras& extras) {
  if (auto asked = RequestedSize(extras, extra::kNativeAdSize)) return *asked;
  int width = engine::Engine::Current()->screenSize().x;
  // A 1080-wide screen gives 1080 / 1.9 = 568 high; the minimum of 1 keeps the height positive on
  // a tiny or zero width.
  return {width, std::max(1, int(width / 1.9)), false};
}
}  // namespace

void NativeAd::Post(void (NativeListener::*fn)(const AdEvent&), const AdEvent& e) {
  // The event is captured by copy, while the listener set is read when the posted call runs, so a
  // listener added in between is called too.
  net_.Post([this, fn, e] { listeners_.Each([&](NativeListener& l) { (l.*fn)(e); }); });
}

NativeStyle NativeAd::StyleFor(const std::string& placementId, const AdSize& size) const {
  if (auto set = net_.placementConfig(placementId).nativeStyle) return *set;
  // Only a strictly taller size is portrait; a square one gets the standard layout.
  return size.height > size.width ? NativeStyle::Portrait : NativeStyle::Standard;
}

CreativeKind NativeAd::KindFor(const std::string& placementId, const AdSize& size) {
  if (auto pinned = net_.placementConfig(placementId).nativeKind) return *pinned;
  NativeStyle style = StyleFor(placementId, size);
  if (style == NativeStyle::Portrait) return CreativeKind::PortraitVideo;
  if (style == NativeStyle::ThreeImages) return CreativeKind::ThreeImages;
  // One draw decides for the remaining styles: 40% image, 20% three images, 15% text overlay and
  // 25% video. A draw of 0.7, for example, gives a text overlay.
  double u = std::uniform_real_distribution<double>(0, 1)(net_.rng());
  if (u < 0.4) return CreativeKind::Image;
  if (u < 0.6) return CreativeKind::ThreeImages;
  if (u < 0.75) return CreativeKind::TextOverlay;
  return CreativeKind::Video;
}

void NativeAd::LoadNativeAd(const std::string& placementId, const LoadExtras& extras) {
  Slot& s = slots_[placementId];
  AdSize size = NativeSizeFrom(extras);
  // Repeating a request for the size already loading changes nothing; another size cancels that
  // load and starts over.
  if (s.loading && s.size.width == size.width && s.size.height == size.height) return;
  net_.Cancel(s.loadToken);
  s.size = size;
  s.loading = true;
  net_.DebugLine("加载原生 " + placementId + " " + std::to_string(size.width) + "x" +
                 std::to_string(size.height));
  // The callback finds its slot again by placement id instead of holding a reference to it.
  s.loadToken = net_.StartLoad(AdFormat::Native, placementId, size, {}, KindFor(placementId, size),
                               MakeSink(net_, listeners_),
                               [this, placementId](LoadResult r) { Finish(placementId, std::move(r)); });
}

void NativeAd::Finish(const std::string& placementId, LoadResult r) {
  Slot& s = slots_[placementId];
  s.loading = false;
  s.loadToken = 0;
  if (!r.ok) {
    // An ad from an earlier load and a pending render both survive a failure, so the waiting view
    // is served by the next load that succeeds.
    s.failed = true;
    AdErrorEvent e = r.error;
    net_.Post([this, e] { listeners_.Each([&](NativeListener& l) { l.onAdLoadFail(e); }); });
    return;
  }
  s.failed = false;
  // Built before the ad is moved into the slot, since the info is read from it.
  AdEvent e{placementId, r.ad.info};
  s.ad = std::move(r.ad);
  Post(&NativeListener::onAdLoaded, e);
  if (s.pending) {
    // The request is moved out and cleared before rendering, so it is carried out once. Posting
    // the loaded event first puts it ahead of the impression.
    Pending p = std::move(*s.pending);
    s.pending.reset();
    Render(placementId, p.handle, p.config, p.options);
  }
}

bool NativeAd::HasAdReady(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  return it != slots_.end() && it->second.ad.has_value();
}

void NativeAd::RenderAdToScene(const std::string& placementId, NativeAdView& view,
                               const RenderOptions& options) {
  // Frees whatever this view shows or waits for, under any placement, before it is used again.
  ReleaseView(view.handle_);
  Slot& s = slots_[placementId];
  if (!s.ad) {
    net_.DebugLine("原生广告尚未加载, 加载后展示 " + placementId);
    // The handle and a copy of the configuration are kept, not the view itself. A second view
    // waiting on the same placement replaces the first.
    s.pending = Pending{view.handle_, view.config_, options};
    return;
  }
  Render(placementId, view.handle_, view.config_, options);
}

void NativeAd::Render(const std::string& placementId, uint64_t handle, const NativeConfig& config,
                      const RenderOptions& options) {
  Slot& s = slots_[placementId];
  // The slot must hold an ad, which both callers ensure. Rendering uses it up, so HasAdReady turns
  // false and another show needs another load.
  ServedAd ad = std::move(*s.ad);
  s.ad.reset();
  ad.info.id = net_.NewImpressionId();
  NativeStyle style = StyleFor(placementId, ad.size);
  NativeRenderView* v = NativeRenderView::Open(net_, *this, placementId, handle, ad, config, options, style);
  rendered_[handle] = v;
  Post(&NativeListener::onAdImpressed, AdEvent{placementId, ad.info});
  if (IsVideo(ad.creative.kind)) Post(&NativeListener::onAdVideoStart, AdEvent{placementId, ad.info});
}

void NativeAd::CleanAdView(const std::string& placementId, NativeAdView& view) {
  auto it = slots_.find(placementId);
  if (it != slots_.end() && it->second.pending && it->second.pending->handle == view.handle_)
    it->second.pending.reset();
  // Works by handle alone, so the view is cleared even if it was rendered under a different
  // placement.
  ReleaseView(view.handle_);
}

void NativeAd::ReleaseView(uint64_t handle) {
  for (auto& [id, s] : slots_)
    if (s.pending && s.pending->handle == handle) s.pending.reset();
  auto it = rendered_.find(handle);
  if (it == rendered_.end()) return;
  NativeRenderView* v = it->second;
  // The entry goes before the node is destroyed, so a Forget call during teardown finds nothing
  // left to erase.
  rendered_.erase(it);
  if (v && !v->destroyed()) v->node()->Destroy();
}

void NativeAd::Forget(NativeRenderView* view) {
  // Searches by pointer and drops only the map entry; the node is left to whoever is destroying
  // it.
  for (auto it = rendered_.begin(); it != rendered_.end(); ++it)
    if (it->second == view) {
      rendered_.erase(it);
      return;
    }
}

bool NativeAd::IsLoading(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  return it != slots_.end() && it->second.loading;
}

bool NativeAd::IsFailed(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  // The failed flag stays set while a retry runs and when an older ad is still held, hence the two
  // extra checks.
  return it != slots_.end() && it->second.failed && !it->second.ad && !it->second.loading;
}

bool NativeAd::IsShowing(const std::string& placementId) const { return ViewOf(placementId) != nullptr; }

std::vector<std::string> NativeAd::Placements() const {
  std::vector<std::string> ids;
  for (auto& [id, s] : slots_) ids.push_back(id);
  return ids;
}

NativeRenderView* NativeAd::ViewOf(const std::string& placementId) const {
  // Several views may show one placement; the map is ordered, so the highest handle wins, which is
  // the view created last.
  NativeRenderView* found = nullptr;
  for (auto& [h, v] : rendered_)
    if (v->placementId() == placementId) found = v;
  return found;
}

NativeRenderView* NativeAd::ViewByHandle(uint64_t handle) const {
  auto it = rendered_.find(handle);
  return it == rendered_.end() ? nullptr : it->second;
}

std::optional<AdSize> NativeAd::LoadedSize(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  // An ad waiting in the slot takes precedence over the one on screen.
  if (it != slots_.end() && it->second.ad) return it->second.ad->size;
  if (auto* v = ViewOf(placementId)) return v->ad().size;
  return std::nullopt;
}

void NativeAd::OnCloseTapped(const std::string& placementId, const ServedAd& ad) {
  Post(&NativeListener::onAdCloseButtonClicked, AdEvent{placementId, ad.info});
}

void NativeAd::OnClicked(const std::string& placementId, const ServedAd& ad) {
  Post(&NativeListener::onAdClicked, AdEvent{placementId, ad.info});
  // The network notes the click during this call, ahead of the posted listener callback.
  net_.NoteClick(ad);
}

void NativeAd::OnVideo(void (NativeListener::*fn)(const AdEvent&), const std::string& placementId,
                       const ServedAd& ad) {
  Post(fn, AdEvent{placementId, ad.info});
}

}  // namespace sdk::ads
