/*
 * Keeps one slot per placement and moves each ad through it. A load fills the slot, a show moves
 * the ad out into a view, and the view then asks for refreshes that go to it directly, leaving the
 * slot's ad alone. Load callbacks find their slot again by placement id. Slots are never erased,
 * so a placement stays known after its banner is cleaned. Events reach the listeners through
 * AdNetwork::Post.
 */
#include "sdk/ads/BannerAd.h"

#include <algorithm>
#include <cstdint>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "sdk/ads/AdViewUtil.h"
#include "sdk/ads/BannerView.h"

namespace sdk::ads {

BannerAd::BannerAd(AdNetwork& net) : net_(net) {}
BannerAd::~BannerAd() = default;

BannerAd& BannerAd::Instance() { return AdNetwork::Get().banner(); }

namespace {
// The height is at least 1 even for tiny widths: 640 gives 100, 320 gives 50, and 6 would give 0
// by integer division but is raised to 1.
AdSize BannerSizeFrom(const LoadExtras& extras) {
  if (auto asked = RequestedSize(extras, extra::kBannerAdSize)) return *asked;
  int width = 0;
  if (auto a = extras.find(extra::kInlineAdaptiveWidth); a != extras.end()) width = ExtraInt(a->second);
  if (width <= 0) width = engine::Engine::Current()->screenSize().x;
  // In 64 bits: a width near the top of int would overflow the product.
  return {width, int(std::clamp<int64_t>(int64_t(width) * 100 / 640, 1, INT32_MAX)), false};
}
}  // namespace

// The event is captured by value because callers often pass a temporary.
void BannerAd::Post(void (BannerListener::*fn)(const AdEvent&), const AdEvent& e) {
  net_.Post([this, fn, e] { listeners_.Each([&](BannerListener& l) { (l.*fn)(e); }); });
}

void BannerAd::PostError(void (BannerListener::*fn)(const AdErrorEvent&), const AdErrorEvent& e) {
  net_.Post([this, fn, e] { listeners_.Each([&](BannerListener& l) { (l.*fn)(e); }); });
}

void BannerAd::LoadBannerAd(const std::string& placementId, const LoadExtras& extras) {
  Slot& s = slots_[placementId];
  AdSize size = BannerSizeFrom(extras);
  // Only width and height are compared. A banner already loaded does not stop a new load: it stays
  // showable until the new one succeeds and replaces it.
  if (s.loading && s.size.width == size.width && s.size.height == size.height) return;
  net_.Cancel(s.loadToken);
  s.size = size;
  s.loading = true;
  net_.DebugLine("加载横幅 " + placementId + " " + std::to_string(size.width) + "x" +
                 std::to_string(size.height));
  s.loadToken =
      net_.StartLoad(AdFormat::Banner, placementId, size, {}, CreativeKind::Image, MakeSink(net_, listeners_),
                     [this, placementId](LoadResult r) { Finish(placementId, std::move(r)); });
}

void BannerAd::Finish(const std::string& placementId, LoadResult r) {
  Slot& s = slots_[placementId];
  s.loading = false;
  s.loadToken = 0;
  // A failure leaves an earlier loaded ad and a pending show in place, so the next load that
  // succeeds still puts the banner up.
  if (!r.ok) {
    s.failed = true;
    PostError(&BannerListener::onAdLoadFail, r.error);
    return;
  }
  s.failed = false;
  // The info is copied before the ad is moved into the slot on the next line.
  AdEvent e{placementId, r.ad.info};
  s.ad = std::move(r.ad);
  Post(&BannerListener::onAdLoad, e);
  // This completes a show that was asked for before the ad arrived. With a view already up, the
  // new ad waits in the slot instead.
  if (s.pendingRect && !s.view) {
    AdRect rect = *s.pendingRect;
    s.pendingRect.reset();
    Present(placementId, rect);
    return;
  }
  PrepareAhead(placementId);
}

void BannerAd::PrepareAhead(const std::string& placementId) {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return;
  // The job may run after this object is gone, so the weak pointer is tested before any member is
  // touched. The slot is looked up afresh because the ad may have been shown in the meantime.
  engine->WarmUp([this, alive = std::weak_ptr<int>(alive_), placementId] {
    if (alive.expired()) return;
    auto it = slots_.find(placementId);
    if (it == slots_.end() || !it->second.ad) return;
    Slot& s = it->second;
    // At the size it was loaded for, the size the game shows it at; shown at another, it is
    // built as before.
    const float k = PixelsPerUnit();
    s.preparedArt.clear();
    BannerView::Prepare(*s.ad, {float(s.size.width) / k, float(s.size.height) / k}, s.preparedArt);
  });
}

bool BannerAd::HasAdReady(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  return it != slots_.end() && it->second.ad.has_value();
}

void BannerAd::ShowBannerAd(const std::string& placementId, const AdRect& rect) {
  Slot& s = slots_[placementId];
  // An existing view is only moved and reactivated. A newer ad in the slot is not used until
  // CleanBannerAd has removed the view.
  if (s.view) {
    s.view->Place(rect);
    s.view->node()->SetActive(true);
    return;
  }
  if (!s.ad) {
    net_.DebugLine("横幅尚未加载, 加载后展示 " + placementId);
    s.pendingRect = rect;
    return;
  }
  Present(placementId, rect);
}

void BannerAd::ShowBannerAd(const std::string& placementId, const std::string& position) {
  engine::Vec2i screen = engine::Engine::Current()->screenSize();
  Slot& s = slots_[placementId];
  // Prefers the ad about to be shown, then the one on screen, then the size last asked for.
  AdSize size = s.ad ? s.ad->size : s.view ? s.view->ad().size : s.size;
  int w = screen.x;
  // Multiplying first keeps the precision: a 640x100 ad on a screen 1080 wide gets a height of
  // 168. An unknown width falls back to the same 640:100 shape.
  int h = size.width > 0 ? size.height * w / size.width : w * 100 / 640;
  // Every name other than "top" means the bottom.
  int y = position == "top" ? 0 : screen.y - h;
  ShowBannerAd(placementId, AdRect{0, y, w, h, false});
}

// The slot must hold an ad, which both callers make sure of before they come here.
void BannerAd::Present(const std::string& placementId, const AdRect& rect) {
  Slot& s = slots_[placementId];
  ServedAd ad = std::move(*s.ad);
  s.ad.reset();
  // Set before the view takes its copy, so that later clicks and close taps carry the same id as
  // the impression.
  ad.info.id = net_.NewImpressionId();
  s.view = BannerView::Open(net_, *this, placementId, ad, rect);
  s.preparedArt.clear();
  Post(&BannerListener::onAdImpress, AdEvent{placementId, ad.info});
}

void BannerAd::HideBannerAd(const std::string& placementId) {
  auto it = slots_.find(placementId);
  if (it == slots_.end()) return;
  if (it->second.view) it->second.view->node()->SetActive(false);
  // Without this, a load finishing later would show a banner the game has already hidden.
  it->second.pendingRect.reset();
}

void BannerAd::ReshowBannerAd(const std::string& placementId) {
  auto it = slots_.find(placementId);
  if (it != slots_.end() && it->second.view) it->second.view->node()->SetActive(true);
}

void BannerAd::CleanBannerAd(const std::string& placementId) {
  auto it = slots_.find(placementId);
  if (it == slots_.end()) return;
  Slot& s = it->second;
  s.pendingRect.reset();
  // The zeroed token matters as well: OnRefreshDue ignores requests while it is set, so a later
  // view could never refresh. A loaded ad stays in the slot and can still be shown.
  net_.Cancel(s.refreshToken);
  s.refreshToken = 0;
  if (s.view) {
    s.view->node()->Destroy();
    s.view = nullptr;
  }
}

bool BannerAd::IsLoading(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  return it != slots_.end() && it->second.loading;
}

bool BannerAd::IsFailed(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  // The failed flag stays set until a load succeeds, so it is masked while a retry runs or an
  // older ad is still ready.
  return it != slots_.end() && it->second.failed && !it->second.ad && !it->second.loading;
}

bool BannerAd::IsShowing(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  return it != slots_.end() && it->second.view && it->second.view->node()->activeSelf();
}

std::vector<std::string> BannerAd::Placements() const {
  std::vector<std::string> ids;
  for (auto& [id, s] : slots_) ids.push_back(id);
  return ids;
}

BannerView* BannerAd::ViewOf(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  return it == slots_.end() ? nullptr : it->second.view;
}

std::optional<AdSize> BannerAd::LoadedSize(const std::string& placementId) const {
  auto it = slots_.find(placementId);
  if (it == slots_.end()) return std::nullopt;
  if (it->second.ad) return it->second.ad->size;
  if (it->second.view) return it->second.view->ad().size;
  return std::nullopt;
}

void BannerAd::OnCloseTapped(const std::string& placementId) {
  BannerView* v = ViewOf(placementId);
  if (!v) return;
  Post(&BannerListener::onAdCloseButtonTapped, AdEvent{placementId, v->ad().info});
}

void BannerAd::OnClicked(const std::string& placementId) {
  BannerView* v = ViewOf(placementId);
  if (!v) return;
  Post(&BannerListener::onAdClick, AdEvent{placementId, v->ad().info});
  net_.NoteClick(v->ad());
}

void BannerAd::OnRefreshDue(const std::string& placementId) {
  Slot& s = slots_[placementId];
  // One refresh at a time for each placement.
  if (!s.view || s.refreshToken) return;
  AdSize size = s.view->ad().size;
  s.refreshToken = net_.StartLoad(
      AdFormat::Banner, placementId, size, {}, CreativeKind::Image, MakeSink(net_, listeners_),
      [this, placementId](LoadResult r) {
        Slot& slot = slots_[placementId];
        slot.refreshToken = 0;
        if (!slot.view) return;
        if (!r.ok) {
          PostError(&BannerListener::onAdAutoRefreshFail, r.error);
          return;
        }
        r.ad.info.id = net_.NewImpressionId();
        AdEvent shown{placementId, r.ad.info};
        // The refresh is reported when the view puts the creative up, not when it has loaded. If a
        // newer ad replaces it in the queue first, it is never reported.
        slot.view->QueueAd(r.ad, [this, shown] { Post(&BannerListener::onAdAutoRefresh, shown); });
      });
}

bool BannerAd::TakeRefreshFrame() {
  uint64_t frame = engine::Time::frameCount();
  // The stored frame starts at the largest value, so the first request is granted even in frame 0.
  if (frame == refreshFrame_) return false;
  refreshFrame_ = frame;
  return true;
}

}  // namespace sdk::ads
