/*
 * Turns the SDK's virtual listener callbacks into lists of handlers. A client registers itself
 * with one ad format when it is made; each callback it receives raises the event of the same name
 * in its `events` record, and that event runs its handlers in turn. The records share the
 * ad-source events through a common base and add those of their format. Two macros generate the
 * events and the forwarding methods, so a name must match in the SDK listener, the record and the
 * client.
 */
#pragma once
// The SDK's callbacks as events that the format managers subscribe their handlers to, one by
// one, the way the game wires them up. Each client listens to its format while it lives.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerAd.h"
#include "sdk/ads/FullscreenAds.h"
#include "sdk/ads/NativeAd.h"

namespace game {

// One SDK callback: handlers run in the order they were added. Every addition is noted in the
// owner's subscription list, so the wiring order can be checked.
template <class E>
class SdkEvent {
 public:
  using Handler = std::function<void(const E&)>;
  // Both pointers are kept, not copied. The macro below passes a string literal and the list of
  // the record that contains the event, which both last as long as the event.
  SdkEvent(const char* name, std::vector<std::string>* subscriptions)
      : name_(name), subscriptions_(subscriptions) {}
  // A copied event would go on writing into the subscription list of the record it was copied
  // from.
  SdkEvent(const SdkEvent&) = delete;
  SdkEvent& operator=(const SdkEvent&) = delete;

  // Adds to the end and returns the event, so additions can be chained. There is no removal: a
  // handler lives until the event does, and whatever it captures must last as long.
  SdkEvent& operator+=(Handler handler) {
    handlers_.push_back(std::move(handler));
    subscriptions_->push_back(name_);
    return *this;
  }
  void Raise(const E& e) const {
    // Adding a handler can reallocate the vector during the loop. With the copy, if the first of
    // two handlers adds a third, this raise still runs two and the next one runs three.
    auto snapshot = handlers_;  // a handler may subscribe another
    for (auto& h : snapshot) h(e);
  }
  size_t size() const { return handlers_.size(); }

 private:
  const char* name_;
  std::vector<std::string>* subscriptions_;
  std::vector<Handler> handlers_;
};

using sdk::ads::AdErrorEvent;
using sdk::ads::AdEvent;

// Declares a member and gives it its own name as text, so onAdLoad is listed as "onAdLoad". It
// needs a member called subscriptions in scope, which the records get from AdSourceEvents.
#define AC_SDK_EVENT(Record, name) \
  SdkEvent<Record> name { #name, &subscriptions }

// The ad-source events every format reports.
struct AdSourceEvents {
  // Declaring the deleted copy constructor removes the implicit default one, so it is asked for
  // explicitly.
  AdSourceEvents() = default;
  // Each event points at this object's subscriptions, so a record has to stay where it was made.
  AdSourceEvents(const AdSourceEvents&) = delete;
  AdSourceEvents& operator=(const AdSourceEvents&) = delete;

  // The events of the derived records write here too, so one list holds the wiring of the whole
  // format.
  std::vector<std::string> subscriptions;  // event names in the order handlers were added
  AC_SDK_EVENT(AdEvent, startLoadingADSource);
  AC_SDK_EVENT(AdEvent, finishLoadingADSource);
  AC_SDK_EVENT(AdErrorEvent, failToLoadADSource);
  AC_SDK_EVENT(AdEvent, startBiddingADSource);
  AC_SDK_EVENT(AdEvent, finishBiddingADSource);
  AC_SDK_EVENT(AdErrorEvent, failBiddingADSource);
};

// The reward and the close are separate events, and the replay events have their own reward, so a
// handler for one does not hear the others.
struct RewardedVideoEvents : AdSourceEvents {
  AC_SDK_EVENT(AdEvent, onAdLoad);
  AC_SDK_EVENT(AdErrorEvent, onAdLoadFail);
  AC_SDK_EVENT(AdEvent, onAdVideoStartEvent);
  AC_SDK_EVENT(AdEvent, onAdVideoEndEvent);
  AC_SDK_EVENT(AdErrorEvent, onAdVideoPlayFail);
  AC_SDK_EVENT(AdEvent, onAdClick);
  AC_SDK_EVENT(AdEvent, onReward);
  AC_SDK_EVENT(AdEvent, onAdVideoClosedEvent);
  AC_SDK_EVENT(AdEvent, onRewardedVideoAdAgainPlayStart);
  AC_SDK_EVENT(AdErrorEvent, onRewardedVideoAdAgainPlayFail);
  AC_SDK_EVENT(AdEvent, onRewardedVideoAdAgainPlayEnd);
  AC_SDK_EVENT(AdEvent, onRewardedVideoAdAgainPlayClicked);
  AC_SDK_EVENT(AdEvent, onAgainReward);
};

// Showing an interstitial and playing its video fail through separate events.
struct InterstitialEvents : AdSourceEvents {
  AC_SDK_EVENT(AdEvent, onInterstitialAdLoad);
  AC_SDK_EVENT(AdErrorEvent, onInterstitialAdLoadFail);
  AC_SDK_EVENT(AdEvent, onInterstitialAdShow);
  AC_SDK_EVENT(AdEvent, onInterstitialAdClick);
  AC_SDK_EVENT(AdEvent, onInterstitialAdClose);
  AC_SDK_EVENT(AdErrorEvent, onInterstitialAdShowFail);
  AC_SDK_EVENT(AdEvent, onInterstitialAdStartPlayingVideo);
  AC_SDK_EVENT(AdEvent, onInterstitialAdEndPlayingVideo);
  AC_SDK_EVENT(AdErrorEvent, onInterstitialAdFailedToPlayVideo);
};

// An automatic refresh is reported apart from a first load, with its own failure event.
struct BannerEvents : AdSourceEvents {
  AC_SDK_EVENT(AdEvent, onAdLoad);
  AC_SDK_EVENT(AdErrorEvent, onAdLoadFail);
  AC_SDK_EVENT(AdEvent, onAdImpress);
  AC_SDK_EVENT(AdEvent, onAdAutoRefresh);
  AC_SDK_EVENT(AdErrorEvent, onAdAutoRefreshFail);
  AC_SDK_EVENT(AdEvent, onAdClick);
  AC_SDK_EVENT(AdEvent, onAdCloseButtonTapped);
};

// The load event is called onAdLoaded here, not onAdLoad as for rewarded videos and banners,
// because the names follow the SDK's listener.
struct NativeEvents : AdSourceEvents {
  AC_SDK_EVENT(AdEvent, onAdLoaded);
  AC_SDK_EVENT(AdErrorEvent, onAdLoadFail);
  AC_SDK_EVENT(AdEvent, onAdImpressed);
  AC_SDK_EVENT(AdEvent, onAdClicked);
  AC_SDK_EVENT(AdEvent, onAdCloseButtonClicked);
  AC_SDK_EVENT(AdEvent, onAdVideoStart);
  AC_SDK_EVENT(AdEvent, onAdVideoEnd);
  AC_SDK_EVENT(AdEvent, onAdVideoProgress);
};

#undef AC_SDK_EVENT

// Listens to one format of the network that was current when it was made and raises `events`.
template <class Listener, class Format, class Events>
class SdkClient : public Listener {
 public:
  // By the time this body runs `events` is already built, so a callback that arrives right after
  // registration finds it, though still without handlers.
  SdkClient(sdk::ads::AdNetwork& net, Format& format) : net_(&net), format_(&format) {
    format_->AddListener(this);
  }
  ~SdkClient() override {
    // If another network has become current, format_ may belong to one that no longer exists. The
    // check compares addresses and leaves format_ untouched in that case.
    if (sdk::ads::AdNetwork::Current() == net_) format_->RemoveListener(this);
  }
  // The SDK knows this object by its address, so a copy would not be registered and would still
  // try to unregister itself.
  SdkClient(const SdkClient&) = delete;
  SdkClient& operator=(const SdkClient&) = delete;

  Events events;

  // The six ad-source callbacks are the same in every format and are forwarded here once; the
  // derived clients add the rest.
  void startLoadingADSource(const AdEvent& e) override { events.startLoadingADSource.Raise(e); }
  void finishLoadingADSource(const AdEvent& e) override { events.finishLoadingADSource.Raise(e); }
  void failToLoadADSource(const AdErrorEvent& e) override { events.failToLoadADSource.Raise(e); }
  void startBiddingADSource(const AdEvent& e) override { events.startBiddingADSource.Raise(e); }
  void finishBiddingADSource(const AdEvent& e) override { events.finishBiddingADSource.Raise(e); }
  void failBiddingADSource(const AdErrorEvent& e) override { events.failBiddingADSource.Raise(e); }

 private:
  sdk::ads::AdNetwork* net_;
  Format* format_;
};

// The override makes the compiler reject a name or record type that the SDK's listener does not
// have.
#define AC_FORWARD(Record, name) \
  void name(const Record& e) override { events.name.Raise(e); }

class RewardedVideoClient
    : public SdkClient<sdk::ads::RewardedVideoListener, sdk::ads::RewardedVideoAd, RewardedVideoEvents> {
 public:
  // Picking the format object here ties the client to the rewarded videos of this network.
  explicit RewardedVideoClient(sdk::ads::AdNetwork& net) : SdkClient(net, net.rewardedVideo()) {}
  AC_FORWARD(AdEvent, onAdLoad)
  AC_FORWARD(AdErrorEvent, onAdLoadFail)
  AC_FORWARD(AdEvent, onAdVideoStartEvent)
  AC_FORWARD(AdEvent, onAdVideoEndEvent)
  AC_FORWARD(AdErrorEvent, onAdVideoPlayFail)
  AC_FORWARD(AdEvent, onAdClick)
  AC_FORWARD(AdEvent, onReward)
  AC_FORWARD(AdEvent, onAdVideoClosedEvent)
  AC_FORWARD(AdEvent, onRewardedVideoAdAgainPlayStart)
  AC_FORWARD(AdErrorEvent, onRewardedVideoAdAgainPlayFail)
  AC_FORWARD(AdEvent, onRewardedVideoAdAgainPlayEnd)
  AC_FORWARD(AdEvent, onRewardedVideoAdAgainPlayClicked)
  AC_FORWARD(AdEvent, onAgainReward)
};

class InterstitialClient
    : public SdkClient<sdk::ads::InterstitialListener, sdk::ads::InterstitialAd, InterstitialEvents> {
 public:
  explicit InterstitialClient(sdk::ads::AdNetwork& net) : SdkClient(net, net.interstitial()) {}
  // An event added to InterstitialEvents stays silent until it also has a line in this list.
  AC_FORWARD(AdEvent, onInterstitialAdLoad)
  AC_FORWARD(AdErrorEvent, onInterstitialAdLoadFail)
  AC_FORWARD(AdEvent, onInterstitialAdShow)
  AC_FORWARD(AdEvent, onInterstitialAdClick)
  AC_FORWARD(AdEvent, onInterstitialAdClose)
  AC_FORWARD(AdErrorEvent, onInterstitialAdShowFail)
  AC_FORWARD(AdEvent, onInterstitialAdStartPlayingVideo)
  AC_FORWARD(AdEvent, onInterstitialAdEndPlayingVideo)
  AC_FORWARD(AdErrorEvent, onInterstitialAdFailedToPlayVideo)
};

class BannerClient : public SdkClient<sdk::ads::BannerListener, sdk::ads::BannerAd, BannerEvents> {
 public:
  // The network must outlast this call only; the destructor checks whether it is still the current
  // one.
  explicit BannerClient(sdk::ads::AdNetwork& net) : SdkClient(net, net.banner()) {}
  AC_FORWARD(AdEvent, onAdLoad)
  AC_FORWARD(AdErrorEvent, onAdLoadFail)
  AC_FORWARD(AdEvent, onAdImpress)
  AC_FORWARD(AdEvent, onAdAutoRefresh)
  AC_FORWARD(AdErrorEvent, onAdAutoRefreshFail)
  AC_FORWARD(AdEvent, onAdClick)
  AC_FORWARD(AdEvent, onAdCloseButtonTapped)
};

class NativeClient : public SdkClient<sdk::ads::NativeListener, sdk::ads::NativeAd, NativeEvents> {
 public:
  // NativeManager makes this client in AddEvent and subscribes its handlers straight afterwards.
  explicit NativeClient(sdk::ads::AdNetwork& net) : SdkClient(net, net.native()) {}
  AC_FORWARD(AdEvent, onAdLoaded)
  AC_FORWARD(AdErrorEvent, onAdLoadFail)
  AC_FORWARD(AdEvent, onAdImpressed)
  AC_FORWARD(AdEvent, onAdClicked)
  AC_FORWARD(AdEvent, onAdCloseButtonClicked)
  AC_FORWARD(AdEvent, onAdVideoStart)
  AC_FORWARD(AdEvent, onAdVideoEnd)
  AC_FORWARD(AdEvent, onAdVideoProgress)
};

#undef AC_FORWARD

}  // namespace game
