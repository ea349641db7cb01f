/*
 * Loads assets through the current ResourceBackend and runs scene changes over two frames. Sprites
 * pass through the PoolManager cache when that service is present; other assets are loaded anew by
 * each call. AsyncLoadScene only stores a request in `asyn`, and Update advances it and finally
 * calls LoadScence.
 */
#include "game/core/ResManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/Sprite.h"
#include "game/core/PoolManager.h"
#include "game/core/Services.h"
#include "game/core/UIManager.h"

namespace game {

void ResManager::Awake() { instance = this; }

void ResManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ResManager::AsycLoad(const std::string& path, std::function<void(const ResourceRequest&)> action) {
  // The callback keeps its own copies of the path and the action, since it can run after this call
  // has returned. An asset that was not found still reaches the action, as an empty any it has to
  // test for.
  ResourceBackend::Current().loadAsync(path, [path, action = std::move(action)](std::any asset) {
    ResourceRequest request{path, true, std::move(asset)};
    if (action) action(request);
  });
}

std::shared_ptr<engine::Sprite> ResManager::LoadSprite(const std::string& path) {
  PoolManager* cache = Service<PoolManager>();
  // A hit goes through PeekInPool, so it also counts as a use and keeps the sprite cached longer.
  if (cache && cache->ISInPool(path)) return AssetAs<engine::Sprite>(cache->PeekInPool(path));
  std::shared_ptr<engine::Sprite> sprite = ResourceBackend::Current().loadSprite(path);
  if (!sprite) {
    engine::Log::Error("can't load sprite, sprite path : " + path);
    return nullptr;
  }
  // The time must be filled in: a default time_point is the clock's epoch, which the next sweep
  // would take for very old. A failed load is not stored, so the same path is tried and logged
  // again on the next call.
  if (cache) cache->JoinPool(path, pool{sprite, 1, cache->Now()});
  return sprite;
}

std::any ResManager::LoadObj(const std::string& path) { return ResourceBackend::Current().load(path); }

std::unique_ptr<engine::Node> ResManager::Instantiate(const std::any& asset) {
  if (!asset.has_value()) return nullptr;
  return ResourceBackend::Current().instantiate(asset);
}

void ResManager::LoadScence(const std::string& sceneName, std::function<void()> actionDone) {
  // An unset builder counts as an unknown scene, and in both cases `actionDone` is not called.
  if (!sceneBuilder || !sceneBuilder(sceneName)) {
    engine::Log::Error("场景不存在 : " + sceneName);
    return;
  }
  if (actionDone) actionDone();
}

void ResManager::AsyncLoadScene(const std::string& sceneName, std::function<void()> actionDone) {
  if (UIManager* uiManager = Service<UIManager>()) uiManager->ClearPoolUiAll();
  engine::Log::Warning("场景异步开始加载");
  // There is one slot: a call made while another change is pending replaces it, and the earlier
  // `actionDone` never runs.
  asyn = std::make_unique<SceneLoad>();
  asyn->sceneName = sceneName;
  asyn->actionDone = std::move(actionDone);
}

void ResManager::Update() {
  if (!asyn) return;
  // Loading takes one frame to reach 0.9; activation completes it in the frame after.
  if (asyn->allowSceneActivation) {
    // Taken out of `asyn` before the callback, so `actionDone` may itself start another scene
    // change without its request being lost.
    std::unique_ptr<SceneLoad> done = std::move(asyn);
    done->progress = 1;
    done->isDone = true;
    LoadScence(done->sceneName, std::move(done->actionDone));
    return;
  }
  asyn->progress = 0.9f;
  if (asyn->progress >= 0.9f) {
    asyn->allowSceneActivation = true;
    engine::Log::Debug("场景异步加载完成了！");
  }
}

}  // namespace game
