/*
 * Checks how the core managers load, cache, pool and drop assets, on a real engine whose resource
 * backend is replaced by lambdas. A test fills the path sets, calls a manager, then reads the load
 * counters, the log or the manager's own tables. Frames run only when a test calls Step or
 * RunFrames, so the state can be looked at on both sides of a frame. The sweep tests also swap the
 * cache's clock and tick source for fixed ones. The object pool tests reuse the same fixture and
 * add a parent node to place instances under.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/render/Sprite.h"
#include "game/core/CoreManagers.h"
#include "game/core/PoolM.h"
#include "game/core/PoolManager.h"
#include "game/core/ResManager.h"
#include "game/core/ResPathManager.h"
#include "game/core/ScrDestroyMyself.h"
#include "game/core/UIManager.h"

using namespace game;
using Clock = std::chrono::system_clock;

namespace {

// A headless engine with the core managers and a resource double: sprites for the paths in
// `sprites`, prefabs (a node named after the path's last step) for the paths in `prefabs`.
class ResourcesTest : public ::testing::Test {
 protected:
  // The backend has to be set before the engine and the managers exist, so that whatever they load
  // goes through the double. It starts from the engine's default, so a function not replaced here
  // keeps its default behaviour. The closing step puts one frame behind the managers before a test
  // touches them.
  void SetUp() override {
    engine::Log::ClearMemory();
    ResourceBackend b = ResourceBackend::EngineDefault();
    // Counts before looking the path up, so a failed load counts as well.
    b.loadSprite = [this](const std::string& path) -> std::shared_ptr<engine::Sprite> {
      ++spriteLoads;
      if (!sprites.count(path)) return nullptr;
      return engine::Sprite::FromPixels(path, engine::PixelBuffer{1, 1, {255, 255, 255, 255}});
    };
    // The asset is its own path in a shared string, which the instantiate double reads back to
    // name the node. An empty any stands for a missing asset.
    b.load = [this](const std::string& path) -> std::any {
      ++objectLoads;
      if (!prefabs.count(path)) return {};
      return std::make_shared<std::string>(path);
    };
    // The asset is looked up at once, but the callback is posted to the main thread's queue, so it
    // runs in a later Step and not inside the call that asked for it.
    b.loadAsync = [](const std::string& path, std::function<void(std::any)> done) {
      std::any asset = ResourceBackend::Current().load(path);
      engine::MainThread::Post([asset, done = std::move(done)] { done(asset); });
    };
    b.instantiate = [](const std::any& asset) -> std::unique_ptr<engine::Node> {
      auto path = AssetAs<std::string>(asset);
      if (!path) return nullptr;
      // "UiSample/HudSample" gives "HudSample". Without a slash rfind returns npos, and npos + 1
      // wraps to 0, so the whole path becomes the name.
      auto n = engine::Node::Create(path->substr(path->rfind('/') + 1));
      n->rect().sizeDelta = {100, 40};
      return n;
    };
    ResourceBackend::Set(b);
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{});
    core_ = AddCoreManagers(engine_->scene());
    engine_->Step();
  }
  // The engine goes first, so the managers are torn down while the double is still in place. The
  // default is then restored because the lambdas hold this fixture's address, which dangles once
  // the test is over.
  void TearDown() override {
    engine_.reset();
    ResourceBackend::Set(ResourceBackend::EngineDefault());
  }

  static bool Logged(engine::LogLevel level, const std::string& text) {
    for (const auto& l : engine::Log::Lines())
      if (l.level == level && l.text == text) return true;
    return false;
  }

  // The lambdas read these sets at load time, so a test may fill them after SetUp has run.
  std::set<std::string> sprites, prefabs;
  // Calls that reached the backend; a request answered from a cache or a pool leaves them
  // unchanged.
  int spriteLoads = 0, objectLoads = 0;
  std::unique_ptr<engine::Engine> engine_;
  // Points into the engine's scene, so it must not be followed once engine_ is reset.
  CoreManagers core_;
};

// The static pointers have to return to null with the engine, or they would outlive the managers
// they point to. The second reset in TearDown does nothing on an empty pointer.
TEST_F(ResourcesTest, ManagersRegisterAndUnregister) {
  EXPECT_EQ(ResManager::instance, core_.resources);
  EXPECT_EQ(PoolManager::instance, core_.assetCache);
  EXPECT_EQ(PoolM::Ins, core_.objectPool);
  engine_.reset();
  EXPECT_EQ(ResManager::instance, nullptr);
  EXPECT_EQ(PoolManager::instance, nullptr);
  EXPECT_EQ(PoolM::Ins, nullptr);
}

TEST(ResPathManager, Paths) {
  EXPECT_EQ(ResPathManager::GetUiPath(EnumUIType::MainPanel), "UiPanel/MainPanel");
  EXPECT_EQ(ResPathManager::GetAudioPath("Effect/音效_点击返回UI"), "Audio/Effect/音效_点击返回UI");
}

TEST_F(ResourcesTest, SpritesComeFromTheCacheOnTheSecondLoad) {
  sprites = {"Icon/1001"};
  auto first = core_.resources->LoadSprite("Icon/1001");
  auto second = core_.resources->LoadSprite("Icon/1001");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(spriteLoads, 1);
  // The load that filled the cache is one use and the hit is the second.
  EXPECT_EQ(core_.assetCache->poolsDic.at("Icon/1001").次数, 2);
}

TEST_F(ResourcesTest, AMissingSpriteIsLoggedAndNotCached) {
  EXPECT_EQ(core_.resources->LoadSprite("Icon/none"), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "can't load sprite, sprite path : Icon/none"));
  EXPECT_FALSE(core_.assetCache->ISInPool("Icon/none"));
  EXPECT_FALSE(core_.assetCache->ISInPool(""));
}

// The age an entry may reach grows with its uses: 10 ms for one, 15 for two, 20 for three and 25
// from four up. The limit itself still counts as young enough: with two uses, 15 ms stays and 16
// ms goes.
TEST_F(ResourcesTest, SweepThresholdsAreMilliseconds) {
  struct Case {
    int ageMs, uses;
    bool kept;
  };
  const Case cases[] = {
      {0, 1, true},   {10, 1, true},  {11, 1, false}, {11, 2, true},  {15, 2, true}, {16, 2, false},
      {16, 3, true},  {20, 3, true},  {21, 3, false}, {21, 4, true},  {25, 9, true}, {26, 9, false},
      {30000, 50, false},
  };
  PoolManager& cache = *core_.assetCache;
  const Clock::time_point now = Clock::now();
  // With the clock frozen each entry is exactly ageMs old; real time passing between JoinPool and
  // Sweep would push the boundary cases over their limits.
  cache.Now = [now] { return now; };
  cache.poolsDic.clear();
  for (size_t i = 0; i < std::size(cases); ++i)
    cache.JoinPool("p" + std::to_string(i),
                   pool{std::make_shared<int>(1), cases[i].uses, now - std::chrono::milliseconds(cases[i].ageMs)});
  cache.Sweep();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cache.ISInPool("p" + std::to_string(i)), cases[i].kept)
        << "age " << cases[i].ageMs << " ms, " << cases[i].uses << " uses";
}

// A sweep needs a tick strictly past nextSendTickCount and then sets the next one 100000 ticks
// after the current tick. Here 5000 does nothing, 5001 sweeps and moves the mark to 105001, and
// 105002 is the next tick that sweeps.
TEST_F(ResourcesTest, SweepRunsOnceEveryHundredSeconds) {
  PoolManager& cache = *core_.assetCache;
  int64_t tick = 5000;
  const Clock::time_point now = Clock::now();
  cache.TickCount = [&tick] { return tick; };
  cache.Now = [now] { return now; };
  cache.nextSendTickCount = 5000;
  // At 30 ms and one use the entry is past its 10 ms limit, so finding it still there proves that
  // no sweep ran.
  auto stale = [&] { cache.JoinPool("old", pool{std::make_shared<int>(1), 1, now - std::chrono::milliseconds(30)}); };
  stale();
  engine_->Step();
  EXPECT_TRUE(cache.ISInPool("old"));  // not past the due tick yet
  tick = 5001;
  engine_->Step();
  EXPECT_FALSE(cache.ISInPool("old"));
  EXPECT_EQ(cache.nextSendTickCount, 105001);
  stale();
  tick = 105001;
  engine_->Step();
  EXPECT_TRUE(cache.ISInPool("old"));
  tick = 105002;
  // An entry used in the sweep's own frame stays.
  cache.JoinPool("fresh", pool{std::make_shared<int>(1), 1, now});
  engine_->Step();
  EXPECT_FALSE(cache.ISInPool("old"));
  EXPECT_TRUE(cache.ISInPool("fresh"));
}

// A peek raises the use count from 1 to 2 and stamps the entry with Now, and both put off its
// removal by the sweep. A missing key gives an empty any.
TEST_F(ResourcesTest, PeekCountsAUse) {
  PoolManager& cache = *core_.assetCache;
  const Clock::time_point later = Clock::now() + std::chrono::seconds(5);
  cache.JoinPool("a", pool{std::make_shared<int>(7), 1, Clock::now()});
  cache.Now = [later] { return later; };
  EXPECT_EQ(*AssetAs<int>(cache.PeekInPool("a")), 7);
  EXPECT_EQ(cache.poolsDic.at("a").次数, 2);
  EXPECT_EQ(cache.poolsDic.at("a").time, later);
  EXPECT_FALSE(cache.PeekInPool("b").has_value());
  cache.OutPool("a");
  EXPECT_FALSE(cache.ISInPool("a"));
}

// Requests complete in the order they were made. A missing asset completes too, with an empty
// value, so a callback has to check the asset before using it.
TEST_F(ResourcesTest, AsyncLoadCompletesInALaterFrame) {
  prefabs = {"UiPanel/MainPanel"};
  std::vector<ResourceRequest> done;
  core_.resources->AsycLoad("UiPanel/MainPanel", [&](const ResourceRequest& r) { done.push_back(r); });
  core_.resources->AsycLoad("UiPanel/Missing", [&](const ResourceRequest& r) { done.push_back(r); });
  EXPECT_TRUE(done.empty());
  engine_->Step();
  ASSERT_EQ(done.size(), 2u);
  EXPECT_TRUE(done[0].isDone);
  ASSERT_TRUE(done[0].As<std::string>());
  EXPECT_EQ(*done[0].As<std::string>(), "UiPanel/MainPanel");
  EXPECT_EQ(done[1].path, "UiPanel/Missing");
  EXPECT_FALSE(done[1].asset.has_value());
}

// The panel pool is emptied inside the call itself, before any frame runs. The first step only
// finishes the load; the second builds the scene, then calls the callback and clears asyn.
TEST_F(ResourcesTest, AsyncSceneChangeClearsThePanelPoolThenLoadsOverTwoFrames) {
  auto* ui = engine_->scene().AddChild("UIManager")->AddComponent<UIManager>();
  engine::Node* pooled = engine_->canvas().AddChild("Pooled");
  ui->PooluiList[EnumUIType::RankPanel] = pooled->AddComponent<UiPanel>();
  std::vector<std::string> steps;
  core_.resources->sceneBuilder = [&](const std::string& name) {
    steps.push_back("build " + name);
    return true;
  };
  engine::Log::ClearMemory();
  core_.resources->AsyncLoadScene("Game", [&] { steps.push_back("done"); });
  EXPECT_TRUE(ui->PooluiList.empty());
  EXPECT_TRUE(pooled->destroyed());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "场景异步开始加载"));
  engine_->Step();
  EXPECT_TRUE(Logged(engine::LogLevel::Debug, "场景异步加载完成了！"));
  EXPECT_TRUE(steps.empty()) << "activation is allowed at 0.9; the scene comes a frame later";
  engine_->Step();
  EXPECT_EQ(steps, (std::vector<std::string>{"build Game", "done"}));
  EXPECT_EQ(core_.resources->asyn, nullptr);
}

class ObjectPoolTest : public ResourcesTest {
 protected:
  // The base runs first because the parent node needs its engine.
  void SetUp() override {
    ResourcesTest::SetUp();
    prefabs = {"UiSample/HudSample", "UiSample/ToastSample"};
    parent = engine_->canvas().AddChild("Parent");
    parent->rect().anchorMin = parent->rect().anchorMax = {0.5f, 0.5f};
    parent->rect().sizeDelta = {200, 200};
  }
  // A point of {0, 0} means the parent's own position; any other point is taken as a world
  // position.
  engine::Node* Out(const std::string& name, engine::Vec2 at = {0, 0}, float life = 0) {
    return core_.objectPool->OutPool("UiSample/", name, parent, at, life);
  }
  engine::Node* parent = nullptr;
};

TEST_F(ObjectPoolTest, PlacesAtThePointOrAtTheParent) {
  engine::Node* a = Out("HudSample");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->parent(), parent);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_NE(a->GetComponent<ScrDestroyMyself>(), nullptr);
  EXPECT_EQ(a->WorldPosition(), parent->WorldPosition());
  engine::Node* b = Out("HudSample", {100, 300});
  EXPECT_NE(a, b);
  EXPECT_EQ(b->WorldPosition(), (engine::Vec2{100, 300}));
}

// The pool files an object under its name with "(Clone)" removed, so an instance renamed that way
// is still found by its plain name. Taking it out again empties the list and needs no new load.
TEST_F(ObjectPoolTest, ReturnedObjectsAreReusedByTheirNameWithoutClone) {
  engine::Node* a = Out("HudSample");
  a->setName("HudSample(Clone)");
  core_.objectPool->JoinPool(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->parent(), core_.objectPool->node());
  ASSERT_EQ(core_.objectPool->pool["HudSample"].size(), 1u);
  int loadsBefore = objectLoads;
  EXPECT_EQ(Out("HudSample"), a);
  EXPECT_EQ(objectLoads, loadsBefore);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_TRUE(core_.objectPool->pool["HudSample"].empty());
}

TEST_F(ObjectPoolTest, AMissingAssetIsLogged) {
  EXPECT_EQ(Out("NoSuchSample"), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "未取到实例 预期objName=NoSuchSample  完整路径=UiSample/NoSuchSample"));
}

// One second is 60 frames: the toast is still out after 59 and back after 61, which leaves the
// exact frame of its return open.
TEST_F(ObjectPoolTest, GoesBackByItselfAfterItsTime) {
  engine::Node* toast = Out("ToastSample", {0, 0}, 1.f);
  engine_->RunFrames(59);
  EXPECT_TRUE(toast->activeSelf());
  engine_->RunFrames(2);
  EXPECT_FALSE(toast->activeSelf());
  EXPECT_EQ(core_.objectPool->pool["ToastSample"].size(), 1u);
}

// By the check at frame 70 the first use's 60 frames are over, but the second use, begun at frame
// 30, has run only 40. Another 25 frames bring it to 65, past its own end.
TEST_F(ObjectPoolTest, AReturnPendingFromAnEarlierUseDoesNotCutTheNextShort) {
  engine::Node* toast = Out("ToastSample", {0, 0}, 1.f);
  engine_->RunFrames(30);
  toast->GetComponent<ScrDestroyMyself>()->JoinPool();  // sent back early
  EXPECT_EQ(Out("ToastSample", {0, 0}, 1.f), toast);
  engine_->RunFrames(40);  // the first use's second would have ended here
  EXPECT_TRUE(toast->activeSelf());
  engine_->RunFrames(25);
  EXPECT_FALSE(toast->activeSelf());
}

// The pool must drop a node destroyed while it lay inside, or the next request would hand out a
// dead one. The old pointer is not used after the step, since the node may be gone by then.
TEST_F(ObjectPoolTest, APooledObjectDestroyedElsewhereIsForgotten) {
  engine::Node* a = Out("HudSample");
  core_.objectPool->JoinPool(a);
  a->Destroy();
  engine_->Step();
  EXPECT_TRUE(core_.objectPool->pool["HudSample"].empty());
  engine::Node* b = Out("HudSample");
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->destroyed());
}

}  // namespace
