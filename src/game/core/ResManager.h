#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "game/core/ResourceBackend.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace game {

// Loads assets by path: asynchronously for panels and sounds, sprites through the asset cache.
class ResManager : public engine::Behaviour {
 public:
  static inline ResManager* instance = nullptr;

  // A scene change in progress.
  struct SceneLoad {
    std::string sceneName;
    float progress = 0;
    bool allowSceneActivation = false;
    bool isDone = false;
    std::function<void()> actionDone;
  };
  std::unique_ptr<SceneLoad> asyn;

  // Builds the scene of a name in place of the current one; false when there is no such scene.
  // The game plays in its one start-up scene, so by default there is no other to load.
  std::function<bool(const std::string& sceneName)> sceneBuilder;

  // Calls `action` with the finished request in a later frame, on the main thread.
  void AsycLoad(const std::string& path, std::function<void(const ResourceRequest&)> action);
  std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);
  // The asset at `path`, loaded now and not cached; empty when missing.
  std::any LoadObj(const std::string& path);
  // A new node tree of a prefab asset (what a finished request or LoadObj returned).
  static std::unique_ptr<engine::Node> Instantiate(const std::any& asset);

  void LoadScence(const std::string& sceneName, std::function<void()> actionDone);
  void AsyncLoadScene(const std::string& sceneName, std::function<void()> actionDone);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
