#include "engine/Engine.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/BaseHooks.h"
#include "engine/Component.h"
#include "engine/FrameStats.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextEngine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;

template <class F>
void Guard(const Component* c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("未处理的异常 (") + (c ? c->TypeName() + "." : std::string()) + what +
               "): " + e.what());
  } catch (...) {
    Log::Error(std::string("未处理的异常 (") + what + ")");
  }
}
// Whether anything under `n` would show (walked only until a window's first frame is shown).
bool HasGraphic(const Node& n) {
  for (auto& child : n.children()) {
    if (!child->activeSelf()) continue;
    // A transparent graphic (a fade at rest) shows nothing.
    if (auto* g = child->GetComponent<Graphic>(); g && g->enabled() && g->color.a > 0) return true;
    if (HasGraphic(*child)) return true;
  }
  return false;
}

// Pictures are buffers made and dropped all through play: rasters made on worker threads and
// freed on the main one, textures' pixel copies, labels, draws prepared at their drawn size.
// glibc raises its mmap threshold to the largest block freed, after which such buffers are
// carved from the heap arenas, and the holes they leave between long-lived small objects are
// seldom given back: resident memory creeps up for as long as ads come and go. A fixed threshold
// keeps every buffer from 32 KiB up (a picture of 90x90 pixels) in a mapping of its own, returned
// to the system when freed; below that, buffers are few and small enough for the holes to be
// filled again. With 256 KiB the holes of labels and small pictures held 10-15 MB.
//
// A graphics driver drawing a window (Mesa's llvmpipe here) allocates and frees blocks of 64 KiB
// every frame: mapped one by one (some 55 maps a frame at a threshold of 64 KiB or less) they
// made its present a third slower, so while such a renderer draws, the threshold is 128 KiB,
// above those blocks; its textures' pixels are the driver's own buffers.
void KeepLargeBuffersMapped(const Renderer* renderer) {
#ifdef __GLIBC__
  const int threshold = renderer && renderer->drawsThroughDriver() ? 128 * 1024 : 32 * 1024;
  static int applied = 0;
  if (threshold != applied && mallopt(M_MMAP_THRESHOLD, threshold) != 0) applied = threshold;
#else
  (void)renderer;
#endif
}
}  // namespace

void ReturnFreeMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  if (g_engine) throw std::logic_error("only one Engine may exist at a time");
  g_engine = this;
  BaseHooks::addFrameHook = [](std::function<void()> hook) { return g_engine->AddFrameHook(std::move(hook)); };
  UiSystem::engineUi = [] { return &g_engine->ui(); };
  UiSystem::engineRoots = [] { return UiSystem::EngineRoots{&g_engine->overlay(), &g_engine->canvas()}; };
  KeepLargeBuffersMapped(nullptr);
  if (options_.virtualClock)
    clock_ = std::make_unique<VirtualClock>();
  else
    clock_ = std::make_unique<RealClock>();
  Time::SetClock(clock_.get());
  Random::Seed(options_.seed);
  Random::SeedIds(options_.seedGiven ? std::optional<uint64_t>(options_.seed) : std::nullopt);
  scene_ = Node::Create("Scene");
  canvas_ = Node::Create("Canvas");
  overlay_ = Node::Create("Overlay");
  feedback_ = Node::Create("Feedback");
  SetScreenSize(options_.screen);
}

Engine::~Engine() {
  warmUps_.clear();
  // Destroy the trees while the engine is still reachable, so OnDestroy may use it.
  for (Node* root : {feedback_.get(), overlay_.get(), canvas_.get(), scene_.get()}) {
    std::vector<Node*> kids;
    for (auto& c : root->children()) kids.push_back(c.get());
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) (*it)->Destroy();
  }
  Graveyard::Clear();
  Scheduler::Clear();
  TweenManager::Clear();
  MainThread::Clear();
  feedback_.reset();
  overlay_.reset();
  canvas_.reset();
  scene_.reset();
  Time::SetClock(nullptr);
  BaseHooks::addFrameHook = nullptr;
  UiSystem::engineUi = nullptr;
  UiSystem::engineRoots = nullptr;
  g_engine = nullptr;
}

Engine* Engine::Current() { return g_engine; }

void Engine::SetScreenSize(Vec2i size) {
  options_.screen = size;
  Vec2 cs = canvasSize();
  float scale = canvasScale();
  canvas_->SetRootSize(cs, scale);
  overlay_->SetRootSize(cs, scale);
  feedback_->SetRootSize(cs, scale);
  scene_->SetRootSize(cs, scale);
}

Vec2 Engine::canvasSize() const {
  // Height by width, not by the rounded scale, so 720x1280 gives exactly 1920 units.
  if (options_.screen.x <= 0) return {kReferenceWidth, kReferenceHeight};
  return {kReferenceWidth, float(double(options_.screen.y) * kReferenceWidth / options_.screen.x)};
}

void Engine::UpdateTree(Node& root) {
  // Snapshot: components created during this pass first update next frame.
  updateScratch_.clear();
  std::vector<Node*> stack{&root};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (!n->activeSelf() || n->destroyed()) continue;
    for (auto& c : n->components())
      if (c->enabled()) updateScratch_.push_back(c.get());
    for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(it->get());
  }
  for (size_t i = 0; i < updateScratch_.size(); ++i) {
    Component* c = updateScratch_[i];
    if (c->destroyed() || !c->isActiveAndEnabled()) continue;
    if (!c->started()) Guard(c, "Start", [&] { c->EngineStartIfNeeded(); });
    if (c->destroyed() || !c->isActiveAndEnabled()) continue;
    Guard(c, "Update", [&] { c->Update(); });
  }
}

void Engine::Step() {
  using Steady = std::chrono::steady_clock;
  auto ms = [](Steady::time_point a, Steady::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  FramePhases phases;
  auto start = Steady::now();
  clock_->BeginFrame(kFrameStep);
  input_.BeginFrame();
  if (input_.quitRequested()) quit_ = true;
  if (input_.focusChangedThisFrame()) NotifyApplicationPause(!input_.focused());
  if (input_.GetKeyDown(Key::F3)) FrameStats::Get().SetOverlay(!FrameStats::Get().overlayShown());
  MainThread::RunPosted();
  Guard(nullptr, "input", [&] { ui_.ProcessInput(input_, *overlay_, *canvas_); });
  UpdateTree(*scene_);
  auto uiStart = Steady::now();
  UpdateTree(*canvas_);
  UpdateTree(*overlay_);
  UpdateTree(*feedback_);
  auto uiEnd = Steady::now();
  Scheduler::RunDue(clock_->time());
  auto tweenStart = Steady::now();
  TweenManager::Step(clock_->deltaTime());
  auto tweenEnd = Steady::now();
  for (size_t i = 0; i < hooks_.size(); ++i) {
    auto hook = hooks_[i].second;
    Guard(nullptr, "frame hook", hook);
  }
  Graveyard::Clear();
  auto drawStart = Steady::now();
  phases.layout = ms(uiStart, uiEnd) + ms(tweenStart, tweenEnd);
  phases.logic = ms(start, drawStart) - phases.layout;
  bool show = !holdEmpty_ || presented_ || HasGraphic(*canvas_) || HasGraphic(*overlay_);
  // Labels made ahead take what this frame's logic left of kHeldFrameWork (one label at least),
  // so a frame that opens a heavy screen is not also the one that makes its labels.
  const auto logicTook = Steady::now() - start;
  textBudget_ = std::clamp<Steady::duration>(kHeldFrameWork - logicTook, Steady::duration::zero(),
                                             UiSystem::kTextBudget);
  if (renderer_ && show) {
    if (RenderTo(*renderer_, &phases, true))
      presented_ = true;
    else
      framesSinceHold_ = 0;
  }
  textBudget_ = UiSystem::kTextBudget;
  // Work done ahead comes once the frame is drawn, and counts as its logic.
  const double ownSoFar = phases.logic + phases.layout + phases.draw;
  phases.logic += RunWarmUps(std::chrono::duration<double, std::milli>(ownSoFar));
  if (framesSinceHold_ < kSettleFrames) ++framesSinceHold_;
  input_.EndFrame();
  FrameStats::Get().Record(std::chrono::duration<double>(start.time_since_epoch()).count(), phases);
}

void Engine::SetRenderer(Renderer* renderer) {
  renderer_ = renderer;
  KeepLargeBuffersMapped(renderer);
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames && !quit_; ++i) Step();
}

bool Engine::RenderTo(Renderer& renderer, FramePhases* phases, bool mayHold) {
  using Steady = std::chrono::steady_clock;
  auto t0 = Steady::now();
  bool artPending = false;
  Guard(nullptr, "draw",
        [&] { artPending = ui_.PrepareDraw(renderer, *canvas_, *overlay_, feedback_.get(), textBudget_); });
  if (artPending && mayHold) {
    // A screen's new art is being made on the helper threads: the frame is held, so the previous
    // one stays on screen and the new screen appears whole once its art is ready, never
    // rasterised on the main thread in the frame that shows it. Held for so long at most.
    // A screen whose art keeps coming for longer is drawn as it is, and not held again for a
    // second, so it never stalls.
    constexpr std::chrono::milliseconds kLongestArtWait{250};
    if (!artWaitSince_) artWaitSince_ = t0;
    if (t0 - *artWaitSince_ >= kLongestArtWait) noArtWaitUntil_ = t0 + std::chrono::seconds(1);
    if (t0 - *artWaitSince_ < kLongestArtWait && t0 >= noArtWaitUntil_) {
      if (!presented_) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // nothing paces it yet
      if (phases) phases->draw = std::chrono::duration<double, std::milli>(Steady::now() - t0).count();
      return false;
    }
  }
  artWaitSince_.reset();
  renderer.BeginFrame(Color{0, 0, 0, 255});
  Guard(nullptr, "draw", [&] { ui_.Draw(renderer, *canvas_, *overlay_, feedback_.get()); });
  if (FrameStats::Get().overlayShown())
    Guard(nullptr, "frame graph", [&] { FrameStats::Get().DrawOverlay(renderer); });
  auto t1 = std::chrono::steady_clock::now();
  renderer.EndFrame();
  Sprite::EndFrame(renderer.pixelScale());
  TextEngine::Get().EndFrame(renderer.pixelScale());
  auto t2 = std::chrono::steady_clock::now();
  if (phases) {
    phases->draw = std::chrono::duration<double, std::milli>(t1 - t0).count();
    phases->present = std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  return true;
}

void Engine::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
  // Snapshot first: a handler may create or destroy nodes.
  std::vector<Component*> all;
  std::vector<Node*> stack{feedback_.get(), overlay_.get(), canvas_.get(), scene_.get()};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (n->destroyed()) continue;
    for (auto& c : n->components())
      if (c->awoken() && !c->destroyed()) all.push_back(c.get());
    for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(it->get());
  }
  for (Component* c : all)
    if (!c->destroyed()) fn(*c);
}

void Engine::NotifyApplicationPause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  ForEachLiveComponent(
      [&](Component& c) { Guard(&c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void Engine::NotifyApplicationQuit() {
  if (quitNotified_) return;
  quitNotified_ = true;
  ForEachLiveComponent([&](Component& c) { Guard(&c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
}

void Engine::WarmUp(std::function<void()> work) {
  if (!work) return;
  warmUps_.push_back(std::move(work));
  // Nothing depends on a warm-up being done: past the bound, the oldest (most likely stale) go.
  while (warmUps_.size() > kMostWarmUps) warmUps_.pop_front();
}

double Engine::RunWarmUps(std::chrono::duration<double, std::milli> frameWork) {
  if (warmUps_.empty()) return 0;
  // Only a window's frames have time to spare that is worth filling; elsewhere nothing is
  // waited for, and the work is not done at all so a headless run stays as it was.
  if (!renderer_ || !renderer_->rastersInBackground()) {
    warmUps_.clear();
    return 0;
  }
  // A screen that was held for its art or labels is opening: its frames are left to it until it
  // has settled, so the warm-ups never add to the frames that show it.
  if (framesSinceHold_ < kSettleFrames) return 0;
  // A frame whose own work is heavy leaves it to the next; after a few such frames in a row one
  // of them takes a single piece, so the queue always empties.
  constexpr int kMostFramesWithout = 4;
  using Steady = std::chrono::steady_clock;
  const bool busy = frameWork >= kWarmUpUntil;
  if (busy && framesWithoutWarmUp_ < kMostFramesWithout) {
    ++framesWithoutWarmUp_;
    return 0;
  }
  const Steady::time_point from = Steady::now();
  bool ran = false;
  while (!warmUps_.empty() && (!ran || (!busy && Steady::now() - from < kWarmUpBudget))) {
    std::function<void()> work = std::move(warmUps_.front());
    warmUps_.pop_front();
    Guard(nullptr, "warm-up", work);
    ran = true;
  }
  framesWithoutWarmUp_ = ran ? 0 : framesWithoutWarmUp_ + 1;
  return std::chrono::duration<double, std::milli>(Steady::now() - from).count();
}

int Engine::AddFrameHook(std::function<void()> hook) {
  int id = nextHookId_++;
  hooks_.emplace_back(id, std::move(hook));
  return id;
}

void Engine::RemoveFrameHook(int id) {
  for (auto it = hooks_.begin(); it != hooks_.end(); ++it)
    if (it->first == id) {
      hooks_.erase(it);
      return;
    }
}

}  // namespace engine
