#pragma once
#include <map>
#include <optional>
#include <string>

#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/NativeAdView.h"

namespace sdk::ads {

class NativeRenderView;

// Native ads: loaded at a size, rendered into the frame of a view's configuration; video
// creatives play and report their progress.
class NativeAd {
 public:
  explicit NativeAd(AdNetwork& net);
  ~NativeAd();
  static NativeAd& Instance();

  void AddListener(NativeListener* l) { listeners_.Add(l); }
  void RemoveListener(NativeListener* l) { listeners_.Remove(l); }

  // Size from kNativeAdSize, else key_width/key_height, else the screen width at 1.9:1.
  void LoadNativeAd(const std::string& placementId, const LoadExtras& extras);
  bool HasAdReady(const std::string& placementId) const;
  // Renders the loaded ad into `view`; with none loaded yet, as soon as one loads.
  void RenderAdToScene(const std::string& placementId, NativeAdView& view, const RenderOptions& options = {});
  void CleanAdView(const std::string& placementId, NativeAdView& view);

  // --- state
  bool IsLoading(const std::string& placementId) const;
  bool IsFailed(const std::string& placementId) const;
  bool IsShowing(const std::string& placementId) const;
  std::vector<std::string> Placements() const;
  NativeRenderView* ViewOf(const std::string& placementId) const;
  NativeRenderView* ViewByHandle(uint64_t handle) const;
  std::optional<AdSize> LoadedSize(const std::string& placementId) const;
  // The layout of a placement: the console's, else by the loaded size (portrait or standard).
  NativeStyle StyleFor(const std::string& placementId, const AdSize& size) const;

  // --- called by views
  void OnCloseTapped(const std::string& placementId, const ServedAd& ad);
  void OnClicked(const std::string& placementId, const ServedAd& ad);
  void OnVideo(void (NativeListener::*fn)(const AdEvent&), const std::string& placementId,
               const ServedAd& ad);
  void ReleaseView(uint64_t handle);
  void Forget(NativeRenderView* view);

 private:
  struct Pending {
    uint64_t handle;
    NativeConfig config;
    RenderOptions options;
  };
  struct Slot {
    AdSize size;
    bool loading = false;
    bool failed = false;
    uint64_t loadToken = 0;
    std::optional<ServedAd> ad;
    std::optional<Pending> pending;
  };
  void Finish(const std::string& placementId, LoadResult r);
  void Render(const std::string& placementId, uint64_t handle, const NativeConfig& config,
              const RenderOptions& options);
  CreativeKind KindFor(const std::string& placementId, const AdSize& size);
  void Post(void (NativeListener::*fn)(const AdEvent&), const AdEvent& e);

  AdNetwork& net_;
  ListenerSet<NativeListener> listeners_;
  std::map<std::string, Slot> slots_;
  std::map<uint64_t, NativeRenderView*> rendered_;
};

}  // namespace sdk::ads
