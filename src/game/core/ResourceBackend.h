#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace game {

// The asset of kind T held in `asset`, or null when it holds another kind or nothing.
template <class T>
std::shared_ptr<T> AssetAs(const std::any& asset) {
  auto* p = std::any_cast<std::shared_ptr<T>>(&asset);
  return p ? *p : nullptr;
}

// The finished load of one asset path. `asset` holds a shared pointer to the loaded asset
// (a sprite, a sound clip, a prefab) and is empty when nothing usable is at the path.
struct ResourceRequest {
  std::string path;
  bool isDone = false;
  std::any asset;

  template <class T>
  std::shared_ptr<T> As() const {
    return AssetAs<T>(asset);
  }
};

// What the resource managers need of the engine's resource loading, in one place: the engine's
// loaders by default; tests swap in doubles.
struct ResourceBackend {
  // The asset at a path below Resources/ (no extension), of whatever kind is there.
  std::function<std::any(const std::string& path)> load;
  // The same, completing on the main thread in a later frame.
  std::function<void(const std::string& path, std::function<void(std::any asset)> done)> loadAsync;
  std::function<std::shared_ptr<engine::Sprite>(const std::string& path)> loadSprite;
  // A new node tree from a loaded prefab asset; null when the asset is not a prefab.
  std::function<std::unique_ptr<engine::Node>(const std::any& asset)> instantiate;

  static ResourceBackend& Current();
  static void Set(ResourceBackend backend);
  static ResourceBackend EngineDefault();
};

}  // namespace game
