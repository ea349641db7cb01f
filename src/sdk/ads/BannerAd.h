#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Sprite.h"
#include "sdk/ads/AdNetwork.h"

namespace sdk::ads {

class BannerView;

// Banners: loaded at the size of the extras, shown in a screen rectangle above every panel,
// each with its own close button; a shown banner refreshes itself every `ads.banner_refresh`
// seconds, a hidden or removed one never.
class BannerAd {
 public:
  explicit BannerAd(AdNetwork& net);
  ~BannerAd();
  static BannerAd& Instance();

  void AddListener(BannerListener* l) { listeners_.Add(l); }
  void RemoveListener(BannerListener* l) { listeners_.Remove(l); }

  // Size from the extras: kBannerAdSize, else key_width/key_height, else the inline adaptive
  // width at 640:100. A load while another runs at the same size is ignored; at a new size it
  // takes the other's place.
  void LoadBannerAd(const std::string& placementId, const LoadExtras& extras);
  bool HasAdReady(const std::string& placementId) const;
  // Shows the loaded banner in `rect`; a banner still loading appears as soon as it has loaded.
  void ShowBannerAd(const std::string& placementId, const AdRect& rect);
  // Shows it at a named place: "top" or "bottom" of the screen, full width.
  void ShowBannerAd(const std::string& placementId, const std::string& position);
  void HideBannerAd(const std::string& placementId);
  void ReshowBannerAd(const std::string& placementId);
  // Removes the banner's view; a pending show is forgotten too.
  void CleanBannerAd(const std::string& placementId);

  // --- state
  bool IsLoading(const std::string& placementId) const;
  bool IsFailed(const std::string& placementId) const;
  bool IsShowing(const std::string& placementId) const;
  bool Known(const std::string& placementId) const { return slots_.count(placementId) > 0; }
  std::vector<std::string> Placements() const;
  BannerView* ViewOf(const std::string& placementId) const;
  std::optional<AdSize> LoadedSize(const std::string& placementId) const;

  // --- called by the view
  void OnCloseTapped(const std::string& placementId);
  void OnClicked(const std::string& placementId);
  void OnRefreshDue(const std::string& placementId);
  // True once a frame: the banner that asks first puts up its refreshed creative in it, the
  // others wait for a later frame, so no frame rebuilds more than one banner.
  bool TakeRefreshFrame();

 private:
  struct Slot {
    AdSize size;
    bool loading = false;
    bool failed = false;
    uint64_t loadToken = 0;
    uint64_t refreshToken = 0;
    std::optional<ServedAd> ad;       // loaded, not yet on screen
    std::optional<AdRect> pendingRect;
    BannerView* view = nullptr;
    std::vector<engine::SpritePtr> preparedArt;  // read ahead for the loaded ad, until it shows
  };
  // Has the loaded ad's banner prepared in the frames' spare time (Engine::WarmUp), so the
  // frame that shows it builds it with its headline fitted and its pictures read.
  void PrepareAhead(const std::string& placementId);
  void Finish(const std::string& placementId, LoadResult r);
  void Present(const std::string& placementId, const AdRect& rect);
  void Post(void (BannerListener::*fn)(const AdEvent&), const AdEvent& e);
  void PostError(void (BannerListener::*fn)(const AdErrorEvent&), const AdErrorEvent& e);

  AdNetwork& net_;
  ListenerSet<BannerListener> listeners_;
  std::map<std::string, Slot> slots_;
  uint64_t refreshFrame_ = ~uint64_t(0);
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // warm-ups queued hold it weakly
};

}  // namespace sdk::ads
