#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Clock.h"
#include "engine/FrameStats.h"
#include "engine/Math.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class Component;
class Node;
class Renderer;

// Gives the free pages inside the heap back to the system (glibc's malloc_trim); a millisecond
// or so, for a moment when a frame has time to spare.
void ReturnFreeMemory();

struct EngineOptions {
  Vec2i screen{1080, 1920};  // the logical screen the game reads as its pixel size
  bool virtualClock = true;  // tests and headless runs; play uses the real clock
  uint64_t seed = 1;
  bool seedGiven = true;            // false: a seed drawn for this run; identifiers then come from the system
  std::filesystem::path dataDir;    // preferences, saves, logs
  std::filesystem::path assetRoot;  // the folder holding Resources/
};

// The engine: four root trees (scene objects, the UI canvas, the ad overlay and the feedback
// layer above it), the clock,
// input and the frame loop. One engine exists at a time and is reached through Current() (null
// when none runs).
class Engine {
 public:
  static constexpr double kFrameStep = 1.0 / 60.0;
  static constexpr float kReferenceWidth = 1080.f;
  static constexpr float kReferenceHeight = 1920.f;

  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  const EngineOptions& options() const { return options_; }

  // --- roots
  Node& scene() { return *scene_; }      // managers and other objects that are not drawn
  Node& canvas() { return *canvas_; }    // panels, reference resolution 1080 wide
  Node& overlay() { return *overlay_; }  // ad views, drawn above and hit before the canvas
  // Toasts and floating texts: drawn above the ads, taking no taps, in canvas units.
  Node& feedback() { return *feedback_; }

  // --- screen
  Vec2i screenSize() const { return options_.screen; }
  void SetScreenSize(Vec2i size);
  // Screen pixels per canvas unit: the canvas matches the screen's width.
  float canvasScale() const { return float(options_.screen.x) / kReferenceWidth; }
  Vec2 canvasSize() const;

  // --- services
  Clock& clock() { return *clock_; }
  Input& input() { return input_; }
  UiSystem& ui() { return ui_; }
  // Also sets the allocator's threshold for buffers of their own mapping to suit the renderer.
  void SetRenderer(Renderer* renderer);
  // A window shows nothing until there is something to show: frames before the first panel or
  // ad exists are run but not drawn, so the first frame a player sees is the start screen.
  void SetHoldEmptyFrames(bool hold) { holdEmpty_ = hold; }
  bool presentedAny() const { return presented_; }
  Renderer* renderer() const { return renderer_; }

  // --- frame loop
  // Runs one frame: input, posted work, UI dispatch, Start/Update, scheduled calls, frame
  // hooks, destruction, then drawing when a renderer is set. Nothing that a component throws
  // escapes: it is logged as an error and the frame goes on.
  void Step();
  void RunFrames(int frames);
  // Draws the current scene into `renderer` (used for screenshots in headless runs).
  // With `phases`, its draw and present times are written there.
  // Draws a frame and presents it. With `mayHold` (the frame loop) a frame whose new art is
  // still being made on helper threads is not drawn (false), for a short while at most, so the
  // previous frame stays on screen; otherwise it waits for that art (true: drawn).
  bool RenderTo(Renderer& renderer, FramePhases* phases = nullptr, bool mayHold = false);
  // What a frame held for its screen's art and labels spends at most on its logic and on making
  // labels together (see UiSystem::PrepareDraw); the labels get at least one a frame.
  static constexpr std::chrono::milliseconds kHeldFrameWork{4};
  // Work that only makes later frames cheaper, such as filling a cache ahead of its use. In a
  // window it is done once a frame is drawn (counted as the frame's logic), first queued first,
  // for up to kWarmUpBudget a frame, after frames whose own work (logic, layout, draw) took less
  // than kWarmUpUntil (a piece every few frames even when all are busy), and not in a frame held
  // for a screen's art or labels nor in the half-second after (that screen is opening). At most
  // kMostWarmUps wait; past that the oldest are dropped. Where frames are not shown (headless
  // runs, tests, tools) it is dropped, so what a run does never depends on it.
  static constexpr std::chrono::microseconds kWarmUpUntil{2000};
  static constexpr int kSettleFrames = 30;
  static constexpr size_t kMostWarmUps = 512;
  static constexpr std::chrono::microseconds kWarmUpBudget{1000};
  void WarmUp(std::function<void()> work);
  size_t warmUpsWaiting() const { return warmUps_.size(); }
  // Called once per frame after the updates (tweens, SDK pumps); returns an id.
  int AddFrameHook(std::function<void()> hook);
  void RemoveFrameHook(int id);

  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }

  // --- application events (the save store saves on both)
  // Tells every component that the application lost (true) or regained (false) focus; a
  // repeated state is not sent again. Step() calls it when the window's focus changes.
  void NotifyApplicationPause(bool paused);
  bool paused() const { return paused_; }
  // Tells every component that the application is about to quit; only the first call does.
  void NotifyApplicationQuit();

 private:
  void UpdateTree(Node& root);
  // Runs what it may of the warm-ups after a frame whose own work took `frameWork`; the time spent.
  double RunWarmUps(std::chrono::duration<double, std::milli> frameWork);
  void ForEachLiveComponent(const std::function<void(Component&)>& fn);

  EngineOptions options_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Node> scene_, canvas_, overlay_, feedback_;
  Input input_;
  UiSystem ui_;
  Renderer* renderer_ = nullptr;
  std::vector<Component*> updateScratch_;
  std::vector<std::pair<int, std::function<void()>>> hooks_;
  std::deque<std::function<void()>> warmUps_;
  int framesWithoutWarmUp_ = 0;
  int framesSinceHold_ = kSettleFrames;  // frames since the last one held, up to kSettleFrames
  std::chrono::steady_clock::duration textBudget_ = UiSystem::kTextBudget;  // for this frame's labels
  int nextHookId_ = 1;
  bool quit_ = false;
  bool paused_ = false;
  bool quitNotified_ = false;
  bool holdEmpty_ = false;
  bool presented_ = false;
  std::optional<std::chrono::steady_clock::time_point> artWaitSince_;  // a frame held for art since
  std::chrono::steady_clock::time_point noArtWaitUntil_{};          // after a hold that ran out
};

}  // namespace engine
