/*
 * Runs one full-screen ad from opening to closing, for both rewarded and other modes. Update
 * advances the clock and reports milestones, the taps change the state between frames, and all
 * events go to the sink given to Open. Close ends the show and reports it; once `closed_` is set,
 * updates and taps on the ad do nothing.
 */
#include "sdk/ads/FullscreenAdView.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Node.h"

namespace sdk::ads {

FullscreenAdView* FullscreenAdView::Open(AdNetwork& net, Mode mode, const std::string& placementId,
                                         const ServedAd& ad, bool popup, Sink sink) {
  engine::Node* node = net.Layer("AdFullscreen").AddChild("AdView_" + placementId);
  node->rect().Stretch();
  auto* view = node->AddComponent<FullscreenAdView>();
  view->net_ = &net;
  view->mode_ = mode;
  view->placementId_ = placementId;
  view->ad_ = ad;
  view->info_ = ad.info;
  view->popup_ = popup;
  view->sink_ = std::move(sink);
  const AdSettings& s = net.settings();
  if (mode == Mode::Rewarded) {
    view->length_ = s.videoLength;
    view->closeAfter_ = std::min(s.videoSkipAfter, s.videoLength);
  } else {
    // A length of 0 marks a still creative, which gets no video events and waits for the close
    // delay alone.
    view->length_ = IsVideo(ad.creative.kind) ? s.interstitialVideoLength : 0;
    view->closeAfter_ = s.interstitialCloseDelay;
  }
  net.SetFullscreen(view);
  view->BuildVisuals();
  net.DebugLine(std::string("展示全屏广告 ") + placementId + " " + ad.creative.id);
  view->Emit(ViewEvent::Shown);
  if (mode == Mode::Rewarded || view->length_ > 0) view->Emit(ViewEvent::VideoStart);
  return view;
}

bool FullscreenAdView::closable() const {
  if (closed_) return false;
  // A replay can be closed from its first moment.
  if (mode_ == Mode::Rewarded) return completed_ || again_ || elapsed_ >= closeAfter_;
  return elapsed_ >= closeAfter_;
}

void FullscreenAdView::Emit(ViewEvent ev, const std::string& code, const std::string& message) {
  if (sink_) sink_(ev, info_, code, message);
}

void FullscreenAdView::Update() {
  if (closed_) return;
  if (!paused_) elapsed_ += engine::Time::deltaTime();
  if (mode_ == Mode::Rewarded) {
    if (!completed_ && elapsed_ >= length_) Complete();
  } else if (length_ > 0 && !videoEnded_ && elapsed_ >= length_) {
    videoEnded_ = true;
    Emit(ViewEvent::VideoEnd);
  }
  // Finish only asks for the end; the close waits here until the reward or video end has been
  // reported. The return keeps RefreshVisuals off a view that is being destroyed.
  if (finishing_ && (mode_ == Mode::Rewarded ? completed_ && !again_ : closable() && (length_ == 0 || videoEnded_))) {
    Close();
    return;
  }
  RefreshVisuals();
}

void FullscreenAdView::Complete() {
  completed_ = true;
  // Serves the first run and the replay alike, but only the first run gives the main reward.
  if (again_) {
    Emit(ViewEvent::AgainEnd);
    Emit(ViewEvent::AgainReward);
    again_ = false;
    againOffered_ = true;  // one replay per show
  } else {
    Emit(ViewEvent::VideoEnd);
    if (!rewarded_) {
      rewarded_ = true;
      Emit(ViewEvent::Reward);
    }
  }
  ShowEndCard();
}

void FullscreenAdView::TapClose() {
  if (closed_ || confirm_) return;
  if (!closable()) return;
  // Asks for confirmation only when leaving now would lose the reward.
  if (mode_ == Mode::Rewarded && !completed_ && !again_ && !rewarded_) {
    OpenConfirm();
    return;
  }
  Close();
}

void FullscreenAdView::Abandon() {
  if (closed_) return;
  Close();
}

void FullscreenAdView::Resume() {
  if (!confirm_) return;
  confirm_->Destroy();
  confirm_ = nullptr;
  paused_ = false;
}

void FullscreenAdView::TapAd() {
  if (closed_) return;
  Emit(again_ ? ViewEvent::AgainClick : ViewEvent::Click);
  net_->NoteClick(ad_);
}

void FullscreenAdView::ToggleMute() {
  muted_ = !muted_;
  RefreshVisuals();
}

void FullscreenAdView::TapAgain() {
  if (closed_ || mode_ != Mode::Rewarded || !completed_ || again_ || againOffered_) return;
  // Set before the draw, so a replay that finds no ad uses up the one chance too.
  againOffered_ = true;
  const AdSettings& s = net_->settings();
  // The draw is below 1, so a fill rate of 1 never fails and a rate of 0 always does.
  if (std::uniform_real_distribution<double>(0, 1)(net_->rng()) >= s.fillRate) {
    Emit(ViewEvent::AgainFail, "4001", "No fill: 暂时没有更多视频");
    ShowEndCard();
    return;
  }
  ad_.creative = net_->catalogue().Choose(ad_.creative.kind, net_->rng());
  // Only these two fields change; the replay keeps the impression id of the show.
  info_.advertiser = ad_.creative.advertiser->name;
  info_.creativeId = ad_.creative.id;
  again_ = true;
  completed_ = false;
  elapsed_ = 0;
  if (endCard_) {
    endCard_->Destroy();
    endCard_ = nullptr;
  }
  BuildVisuals();
  Emit(ViewEvent::AgainStart);
}

void FullscreenAdView::Finish() {
  if (closed_) return;
  if (confirm_) Resume();
  finishing_ = true;
  paused_ = false;
  // Jumps to the end: with a length of 30 and a close delay of 5, 8 seconds become 30, and the
  // next Update reports the end and closes.
  elapsed_ = std::max(elapsed_, std::max(length_, closeAfter_));
}

void FullscreenAdView::Close() {
  if (closed_) return;
  // Set first, so a sink that calls Close again gets no second report. The full-screen place is
  // also freed before the sink hears of it.
  closed_ = true;
  if (net_ && net_->fullscreen() == this) net_->SetFullscreen(nullptr);
  Emit(ViewEvent::Close);
  node()->Destroy();
}

void FullscreenAdView::OnDestroy() {
  // Torn down without a close (the engine going away): nothing more is reported.
  closed_ = true;
  // Compares the pointer with the current network before using it, as the network may already be
  // gone.
  if (net_ && AdNetwork::Current() == net_ && net_->fullscreen() == this) net_->SetFullscreen(nullptr);
}

}  // namespace sdk::ads
