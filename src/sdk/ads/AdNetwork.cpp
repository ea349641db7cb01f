/*
 * Runs a simulated ad network from a single frame hook. Awake reads the settings, then the
 * catalogue and console files they name, and hooks Pump into the frame. StartLoad decides the
 * whole outcome of an auction at once and puts its steps on a timeline keyed by token; Pump runs
 * what has fallen due, then delivers the callbacks queued by Post. The four format objects keep
 * their own ad state, and the queries combine their answers with the one full-screen view. Until
 * InitSdk has succeeded, a load can only fail.
 */
#include "sdk/ads/AdNetwork.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "sdk/ads/AdSources.h"
#include "sdk/ads/BannerAd.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullscreenAdView.h"
#include "sdk/ads/FullscreenAds.h"
#include "sdk/ads/NativeAd.h"
#include "sdk/ads/NativeRenderView.h"

namespace sdk::ads {

namespace {
// Set in Awake and cleared in OnDestroy or the destructor. Get() dereferences it right after
// AddComponent, so Awake must have run by then.
AdNetwork* g_network = nullptr;
}

// The formats receive *this while it is still being built: timeline_, events_ and nextToken_ are
// declared after them and not yet constructed, so a format's constructor must not call Schedule or
// Post.
AdNetwork::AdNetwork()
    : rewarded_(std::make_unique<RewardedVideoAd>(*this)),
      interstitial_(std::make_unique<InterstitialAd>(*this)),
      banner_(std::make_unique<BannerAd>(*this)),
      native_(std::make_unique<NativeAd>(*this)) {}

// The comparison keeps an instance that never became current from clearing the pointer of the one
// that did.
AdNetwork::~AdNetwork() {
  if (g_network == this) g_network = nullptr;
}

AdNetwork* AdNetwork::Current() { return g_network; }

AdNetwork& AdNetwork::Get() {
  if (g_network) return *g_network;
  engine::Node* node = engine::Engine::Current()->scene().AddChild("AdNetwork");
  node->AddComponent<AdNetwork>();
  return *g_network;
}

void AdNetwork::Awake() {
  g_network = this;
  // The network draws from its own generator, seeded from the run's seed, so its draws never
  // shift the game's own.
  rng_.seed(engine::Random::seed() * 0x9E3779B97F4A7C15ull + 0xAD5);
  std::vector<std::string> problems;
  // Settings come first because the catalogue path and, in LoadConsole, the console path are read
  // from them. The frame hook is added last, so the first Pump finds everything loaded.
  settings_ = AdSettings::FromEngine();
  catalogue_ = AdCatalogue::Load(settings_.catalogue, problems);
  for (auto& p : problems) engine::Log::Error("[AdNetwork] " + p);
  LoadConsole();
  consent_ = LoadConsentLevel();
  hook_ = engine::Engine::Current()->AddFrameHook([this] { Pump(); });
}

// The hook captures this, so it has to go before the component does. Dropping both queues means
// pending loads and callbacks end without a word to their listeners.
void AdNetwork::OnDestroy() {
  if (engine::Engine* e = engine::Engine::Current()) e->RemoveFrameHook(hook_);
  events_.clear();
  timeline_.clear();
  if (g_network == this) g_network = nullptr;
}

// --- the SDK as a whole

void AdNetwork::SetChannel(const std::string& channel) {
  channel_ = channel;
  DebugLine("渠道 " + channel);
}

void AdNetwork::GetUserLocation(std::shared_ptr<UserLocationListener> listener) {
  if (!listener) return;
  const std::string& where = settings_.userLocation;
  // Only "eu" and "unknown" are told apart; other text, a misspelling included, answers outside
  // the EU. The code is fixed here, so a later change of settings does not alter an answer already
  // queued.
  int code = where == "eu" ? kLocationInEu : where == "unknown" ? kLocationUnknown : kLocationOutsideEu;
  Post([listener, code] { listener->didGetUserLocation(code); });
}

void AdNetwork::SetConsentLevel(ConsentLevel level) {
  consent_ = level;
  SaveConsentLevel(level);
  DebugLine("个性化广告同意级别 " + std::to_string(int(level)));
}

// Either outcome reaches the listener through Post, but initialised_ is true as soon as a good
// call returns, so loads may start before initSuccess arrives. A failing call returns before
// touching any state: an earlier successful initialisation stays in force.
void AdNetwork::InitSdk(const std::string& appId, const std::string& appKey,
                        std::shared_ptr<InitListener> listener) {
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[AdNetwork] 初始化失败: " + why);
    if (listener) Post([listener, why] { listener->initFail(why); });
  };
  if (appId.empty()) return fail("app id 为空");
  if (appKey.empty()) return fail("app key 为空");
  appId_ = appId;
  initialised_ = true;
  // The key is a secret of the account: only its length is ever written.
  DebugLine("初始化 appId=" + appId + " appKey=(" + std::to_string(appKey.size()) +
            " 位, 已隐藏) 渠道=" + channel_);
  if (listener) Post([listener] { listener->initSuccess(); });
}

// --- configuration

void AdNetwork::SetSettings(const AdSettings& s) {
  // Loads under way keep the latency they were given, and neither the catalogue nor the console is
  // read again, even if their paths differ in the new settings.
  settings_ = s;
  settings_.Clamp();
}

// A Creative refers to its Advertiser by plain pointer, so replace the catalogue before loading,
// not while an ad still refers to the old one.
void AdNetwork::SetCatalogue(AdCatalogue catalogue) { catalogue_ = std::move(catalogue); }

// Replaces the whole entry: fields left at their defaults in `config` also override what the
// console file said.
void AdNetwork::SetPlacementConfig(const std::string& placementId, PlacementConfig config) {
  console_[placementId] = config;
}

PlacementConfig AdNetwork::placementConfig(const std::string& placementId) const {
  auto it = console_.find(placementId);
  return it == console_.end() ? PlacementConfig{} : it->second;
}

void AdNetwork::LoadConsole() {
  auto file = engine::Paths::AssetRoot() / "Resources" / settings_.console;
  std::ifstream in(file, std::ios::binary);
  if (!in) return;  // no console: every placement takes the defaults
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions turned off, malformed text gives a discarded value, which the next test
  // catches together with a missing or non-object "placements".
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("placements") || !j["placements"].is_object()) {
    engine::Log::Error("[AdNetwork] 广告位配置无法读取: " + file.string());
    return;
  }
  for (auto& [id, cfg] : j["placements"].items()) {
    if (!cfg.is_object()) continue;
    PlacementConfig pc;
    // A field of the wrong type reads as absent rather than stopping the whole console.
    auto text = [&cfg = cfg](const char* key) {
      auto it = cfg.find(key);
      return it != cfg.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    pc.popup = text("style") == "popup";
    std::string kind = text("native");
    if (std::optional<CreativeKind> k = CreativeKindFromName(kind)) pc.nativeKind = *k;
    // An absent or non-text field arrives here as an empty string and stays silent; only a name
    // that was given and not recognised is reported.
    if (!kind.empty() && !pc.nativeKind)
      engine::Log::Error("[AdNetwork] 广告位 " + id + " 的原生素材类型无效: " + kind);
    std::string layout = text("layout");
    pc.nativeStyle = NativeStyleFromName(layout);
    if (!layout.empty() && !pc.nativeStyle)
      engine::Log::Error("[AdNetwork] 广告位 " + id + " 的原生样式无效: " + layout);
    // Stored even when a field was invalid, so one bad name costs only that field and not the rest
    // of the placement's entry.
    console_[id] = pc;
  }
}

// --- frame pump

void AdNetwork::Post(std::function<void()> deliver) { events_.push_back(std::move(deliver)); }

// Returns a token for Cancel. Tokens start at 1, leaving 0 free to mean "nothing scheduled". A
// negative delay counts as zero, and even then `fn` waits for a Pump instead of running inside
// this call.
uint64_t AdNetwork::Schedule(double delaySeconds, std::function<void()> fn) {
  uint64_t token = nextToken_++;
  timeline_[token] = Timed{now() + std::max(0.0, delaySeconds), token, std::move(fn)};
  return token;
}

// Loads and single calls draw tokens from the same counter, so a token can't mean both. Cancelling
// a load removes its steps and its final call, so `done` never runs; source events already handed
// to Post are still delivered.
void AdNetwork::Cancel(uint64_t token) {
  if (!token) return;
  auto it = loads_.find(token);
  if (it != loads_.end()) {
    for (uint64_t t : it->second) timeline_.erase(t);
    loads_.erase(it);
    return;
  }
  timeline_.erase(token);
}

double AdNetwork::now() const {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->clock().time() : 0.0;
}

void AdNetwork::Pump() {
  // Timed work first (loads finishing, retries), in the order it falls due; work scheduled
  // meanwhile waits for its own time, at the earliest the next frame.
  double t = now();
  // Tokens are collected first because the work itself may add to or erase from timeline_ while it
  // runs.
  std::vector<std::pair<double, uint64_t>> due;
  for (auto& [token, timed] : timeline_)
    if (timed.due <= t) due.emplace_back(timed.due, token);
  // Pairs sort by time, then by token, so work due at the same moment runs in the order it was
  // scheduled: (2.0, 7), (1.5, 9), (2.0, 5) runs as 9, 5, 7.
  std::sort(due.begin(), due.end());
  for (auto& [when, token] : due) {
    auto it = timeline_.find(token);
    if (it == timeline_.end()) continue;  // cancelled by an earlier step
    // The function is moved out and its entry erased before the call, so work that cancels its own
    // token finds nothing and can't destroy the function being run.
    auto fn = std::move(it->second.fn);
    timeline_.erase(it);
    engine::GuardedCall("ad network", fn);
  }
  // Then the callbacks; those raised while they run are delivered next frame.
  auto batch = std::move(events_);
  // A moved-from vector has unspecified contents; clearing it guarantees an empty queue for
  // callbacks posted during the batch.
  events_.clear();
  for (auto& deliver : batch) engine::GuardedCall("ad callback", deliver);
}

// --- loads

uint64_t AdNetwork::StartLoad(AdFormat format, const std::string& placementId, AdSize size,
                              const LocalExtra& extra, CreativeKind kind, SourceSink sources,
                              std::function<void(LoadResult)> done) {
  CallbackInfo base;
  // Reads the counter without advancing it. Every path below takes the next token first, so the
  // request number equals the returned token: "req_12" belongs to token 12.
  base.id = "req_" + std::to_string(nextToken_);
  base.adunitId = placementId;
  base.adunitFormat = FormatName(format);
  base.userExtra = extra;
  auto failNow = [&](const char* code, const char* message) {
    LoadResult r;
    r.error.placementId = placementId;
    r.error.callbackInfo = base;
    r.error.errorCode = code;
    r.error.errorMessage = message;
    // Scheduled with no delay, so the caller has the token before `done` runs and can still
    // cancel. This token has no entry in loads_; Cancel finds it on the timeline.
    return Schedule(0, [done, r] { done(r); });
  };
  if (!initialised_) return failNow("3001", "SDK not initialised: 请先初始化广告 SDK");
  if (placementId.empty()) return failNow("3003", "Placement id is empty: 广告位 id 为空");

  // Latency, auction and creative take rng_ in turn; changing their order changes what a given
  // seed produces.
  double latency = std::uniform_real_distribution<double>(settings_.latencyMin, settings_.latencyMax)(rng_);
  if (settings_.latencyMax <= settings_.latencyMin) latency = settings_.latencyMin;
  AuctionPlan plan = PlanAuction(rng_, settings_.fillRate);
  // Chosen before the outcome is looked at, and simply left unused when the auction does not fill.
  Creative creative = catalogue_.Choose(kind, rng_);

  // One token stands for the whole load; its steps check it is still wanted.
  uint64_t token = nextToken_++;
  auto sourceInfo = [base](const AuctionStep& st) {
    const AdSource& src = AdSources()[size_t(st.source)];
    CallbackInfo info = base;
    info.networkFirmId = src.networkFirmId;
    info.networkName = src.networkName;
    info.adsourceId = src.adsourceId;
    info.adsourceIndex = st.rank;
    info.adsourcePrice = st.price;
    info.precision = src.bidding ? "exact" : "estimated";
    return info;
  };
  std::vector<uint64_t> stepTokens;
  for (const AuctionStep& st : plan.steps) {
    CallbackInfo info = sourceInfo(st);
    AdErrorEvent e;
    e.placementId = placementId;
    e.callbackInfo = info;
    e.errorCode = st.errorCode;
    e.errorMessage = st.errorMessage;
    auto kindOf = st.kind;
    // st.at scales the latency: with 2 seconds and 0.5, the step falls due after 1 second.
    stepTokens.push_back(Schedule(latency * st.at, [sources, e, kindOf] {
      using K = AuctionStep::Kind;
      // The inner lambda captures by value, which copies the event behind this reference as well
      // as `e`. A sink such as MakeSink's runs the call later, when this step's own closure is
      // gone.
      const AdEvent& plain = e;
      sources([=](AdSourceListener& l) {
        switch (kindOf) {
          case K::StartBidding:
            l.startBiddingADSource(plain);
            break;
          case K::FinishBidding:
            l.finishBiddingADSource(plain);
            break;
          case K::FailBidding:
            l.failBiddingADSource(e);
            break;
          case K::StartLoading:
            l.startLoadingADSource(plain);
            break;
          case K::FinishLoading:
            l.finishLoadingADSource(plain);
            break;
          case K::FailLoading:
            l.failToLoadADSource(e);
            break;
        }
      });
    }));
  }
  LoadResult result;
  if (plan.filled) {
    result.ok = true;
    // A stand-alone step describing the winner, so that sourceInfo fills the same fields as for
    // the source events; it reads only source, rank and price.
    AuctionStep win{AuctionStep::Kind::FinishLoading, 1, plan.winner, plan.winnerRank, plan.price, "", ""};
    result.ad.info = sourceInfo(win);
    result.ad.creative = creative;
    result.ad.info.advertiser = creative.advertiser->name;
    result.ad.info.creativeId = creative.id;
    result.ad.size = size;
  } else {
    result.error.placementId = placementId;
    result.error.callbackInfo = base;
    result.error.errorCode = plan.errorCode;
    result.error.errorMessage = plan.errorMessage;
  }
  // Scheduled after the steps, so its token is higher and a step due at the same moment still runs
  // before it.
  uint64_t finalToken = Schedule(latency, [this, token, done, result] {
    // The load is forgotten before `done` runs, so cancelling its token from there does nothing.
    loads_.erase(token);
    if (result.ok)
      DebugLine("加载成功 " + result.ad.info.adunitId + " " + result.ad.creative.id + " 来自 " +
                result.ad.info.networkName);
    else
      DebugLine("加载失败 " + result.error.placementId + " code=" + result.error.errorCode);
    done(result);
  });
  stepTokens.push_back(finalToken);
  loads_[token] = std::move(stepTokens);
  return token;
}

// Only debug lines depend on logDebug_; errors go to the log directly.
void AdNetwork::DebugLine(const std::string& text) const {
  if (logDebug_) engine::Log::Debug("[AdNetwork] " + text);
}

std::string AdNetwork::NewImpressionId() { return "imp_" + std::to_string(++impressions_); }

// --- queries

bool AdNetwork::IsLoaded(const std::string& id) const {
  return rewarded_->AutoLoadAdReady(id) || interstitial_->AutoLoadAdReady(id) || banner_->HasAdReady(id) ||
         native_->HasAdReady(id);
}

bool AdNetwork::IsLoading(const std::string& id) const {
  return rewarded_->IsLoading(id) || interstitial_->IsLoading(id) || banner_->IsLoading(id) ||
         native_->IsLoading(id);
}

// A failure in one format does not count while any format has the same id loaded or loading.
bool AdNetwork::IsFailed(const std::string& id) const {
  return !IsLoaded(id) && !IsLoading(id) &&
         (rewarded_->IsFailed(id) || interstitial_->IsFailed(id) || banner_->IsFailed(id) ||
          native_->IsFailed(id));
}

bool AdNetwork::IsShowing(const std::string& id) const {
  if (fullscreen_ && fullscreen_->placementId() == id) return true;
  return banner_->IsShowing(id) || native_->IsShowing(id);
}

// True when no placements are known. A rewarded or interstitial placement that reports both
// loading and failed counts as settled; for banners and natives, loading alone holds the answer
// back.
bool AdNetwork::AllSettled() const {
  for (auto& id : rewarded_->Placements())
    if (rewarded_->IsLoading(id) && !rewarded_->IsFailed(id)) return false;
  for (auto& id : interstitial_->Placements())
    if (interstitial_->IsLoading(id) && !interstitial_->IsFailed(id)) return false;
  for (auto& id : banner_->Placements())
    if (banner_->IsLoading(id)) return false;
  for (auto& id : native_->Placements())
    if (native_->IsLoading(id)) return false;
  return true;
}

std::optional<AdNetwork::FullscreenInfo> AdNetwork::CurrentFullscreen() const {
  if (!fullscreen_) return std::nullopt;
  return FullscreenInfo{fullscreen_->mode() == FullscreenAdView::Mode::Rewarded ? AdFormat::RewardedVideo
                                                                                : AdFormat::Interstitial,
                        fullscreen_->placementId(), fullscreen_->rewardEarned(), fullscreen_->closable(),
                        fullscreen_->elapsed()};
}

bool AdNetwork::FinishFullscreen() {
  if (!fullscreen_) return false;
  fullscreen_->Finish();
  return true;
}

bool AdNetwork::AbandonFullscreen() {
  if (!fullscreen_) return false;
  fullscreen_->Abandon();
  return true;
}

engine::Node* AdNetwork::ViewOf(const std::string& id) const {
  if (fullscreen_ && fullscreen_->placementId() == id) return fullscreen_->node();
  if (BannerView* b = banner_->ViewOf(id)) return b->node();
  if (NativeRenderView* n = native_->ViewOf(id)) return n->node();
  return nullptr;
}

// toastText_ is reported only while the toast node exists, so text from an earlier toast does not
// show through.
std::string AdNetwork::toastText() const { return toast_ ? toastText_ : std::string(); }

// --- overlay

engine::Node& AdNetwork::Layer(const char* name) {
  engine::Node& overlay = engine::Engine::Current()->overlay();
  static const char* order[] = {"AdViews", "AdFullscreen", "AdToasts"};
  for (auto& c : overlay.children())
    if (c->name() == name) return *c;
  // Layers fill the screen and keep their order: ad views, then full screen, then notes.
  for (const char* n : order) {
    bool present = false;
    for (auto& c : overlay.children()) present = present || c->name() == n;
    if (!present) {
      engine::Node* layer = overlay.AddChild(n);
      layer->rect().Stretch();
      // A newly made layer takes the current hidden state, so views placed in it do not appear
      // while hiding is on.
      if (std::string_view(n) == "AdViews") layer->SetActive(!viewsHidden_);
    }
  }
  for (auto& c : overlay.children())
    if (c->name() == name) return *c;
  // A name outside the fixed three gets a plain child that is not stretched to the screen.
  return *overlay.AddChild(name);
}

void AdNetwork::SetViewsHidden(bool hidden) {
  if (viewsHidden_ == hidden) return;
  viewsHidden_ = hidden;
  // Switching the parent layer covers views added to it later, without touching each view.
  Layer("AdViews").SetActive(!hidden);
}

// Only logs and shows the toast; it calls no listener itself. An ad without an advertiser falls
// back to a generic name.
void AdNetwork::NoteClick(const ServedAd& ad) {
  const std::string name = ad.creative.advertiser ? ad.creative.advertiser->name : std::string("广告");
  DebugLine("点击广告 " + ad.info.adunitId + " " + name);
  ShowToast(name, "模拟广告 · 不会离开游戏");
}

}  // namespace sdk::ads
