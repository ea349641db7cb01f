#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/FullscreenAds.h"

namespace engine {
class Node;
}

namespace sdk::ads {

class CreativeVisual;

// The full-screen ad on the overlay: plays its creative, counts down, offers its close button
// and reports what happens to the format that showed it. Its node is "AdView_<placementId>".
class FullscreenAdView : public engine::Component {
 public:
  enum class Mode { Rewarded, Interstitial };
  using Sink = std::function<void(ViewEvent, const CallbackInfo&, const std::string&, const std::string&)>;

  // Builds the view on the overlay's full-screen layer; the network then holds it as the
  // current full-screen ad until it closes.
  static FullscreenAdView* Open(AdNetwork& net, Mode mode, const std::string& placementId, const ServedAd& ad,
                                bool popup, Sink sink);

  Mode mode() const { return mode_; }
  const std::string& placementId() const { return placementId_; }
  const ServedAd& ad() const { return ad_; }
  double elapsed() const { return elapsed_; }
  double length() const { return length_; }
  bool rewardEarned() const { return rewarded_; }
  bool completed() const { return completed_; }
  bool closable() const;
  bool closed() const { return closed_; }
  bool paused() const { return paused_; }
  bool muted() const { return muted_; }
  bool confirming() const { return confirm_ != nullptr; }
  bool replaying() const { return again_; }
  bool popup() const { return popup_; }

  // --- what the viewer does
  // The close button: closes when allowed; early on a rewarded video it asks first.
  void TapClose();
  // The confirmation's "give up": closes without the reward.
  void Abandon();
  // The confirmation's "keep watching".
  void Resume();
  void TapAd();
  void ToggleMute();
  // The end card's "watch another".
  void TapAgain();
  // Plays to the end and closes (the runner's "ad finish").
  void Finish();

  void Update() override;
  void OnDestroy() override;

 private:
  void Close();
  void Complete();
  void BuildVisuals();
  void RefreshVisuals();
  void ShowEndCard();
  void OpenConfirm();
  void Emit(ViewEvent ev, const std::string& code = "", const std::string& message = "");

  AdNetwork* net_ = nullptr;
  Mode mode_ = Mode::Rewarded;
  std::string placementId_;
  ServedAd ad_;
  bool popup_ = false;
  Sink sink_;
  CallbackInfo info_;
  double elapsed_ = 0;
  double length_ = 0;       // video length, 0 for a still interstitial
  double closeAfter_ = 0;   // when the close button appears
  bool videoEnded_ = false;
  bool completed_ = false;
  bool rewarded_ = false;
  bool closed_ = false;
  bool paused_ = false;
  bool muted_ = false;
  bool again_ = false;
  bool againOffered_ = false;
  bool finishing_ = false;
  engine::Node* confirm_ = nullptr;
  engine::Node* endCard_ = nullptr;
  engine::Node* stage_ = nullptr;     // where the creative plays
  engine::Node* closeBtn_ = nullptr;
  CreativeVisual* visual_ = nullptr;
};

}  // namespace sdk::ads
