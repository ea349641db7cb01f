/*
 * Supplies the set of loading functions that the managers call, by default built on
 * engine::Resources. Slot holds the one set in use; Current hands out a reference to it and Set
 * replaces its contents. The default functions convert engine assets to std::any and give an empty
 * or null result for a missing asset, leaving the report to the caller.
 */
#include "game/core/ResourceBackend.h"

#include <type_traits>
#include <variant>

#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

// The engine's asset as the game's managers hold it: a shared pointer in an any.
std::any ToAny(const engine::Asset& asset) {
  return std::visit(
      [](const auto& value) -> std::any {
        // The branch must be chosen at compile time, because a monostate cannot be tested like a
        // pointer. A null pointer also becomes an empty any, so has_value() alone tells whether
        // there is an asset.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
          return {};
        else
          return value ? std::any(value) : std::any();
      },
      asset);
}

// A missing asset is the managers' to report, each with its own line; the engine's is not needed.
std::any LoadAny(const std::string& path) {
  if (!engine::Resources::Exists(path)) return {};
  return ToAny(engine::Resources::Load(path));
}

ResourceBackend& Slot() {
  // Built on first use, so a Set that comes first still has a default to assign over.
  static ResourceBackend backend = ResourceBackend::EngineDefault();
  return backend;
}

}  // namespace

ResourceBackend& ResourceBackend::Current() { return Slot(); }

// Assigns into the same object, so references obtained from Current earlier see the new functions.
void ResourceBackend::Set(ResourceBackend backend) { Slot() = std::move(backend); }

ResourceBackend ResourceBackend::EngineDefault() {
  ResourceBackend b;
  b.load = LoadAny;
  b.loadAsync = [](const std::string& path, std::function<void(std::any)> done) {
    if (!engine::Resources::Exists(path)) {
      // Posted and not called directly, so that a missing asset is also answered through a
      // callback on the main thread.
      engine::MainThread::Post([done = std::move(done)] { done({}); });
      return;
    }
    engine::Resources::LoadAsync(path, [done = std::move(done)](const engine::ResourceRequest& request) {
      done(ToAny(request.asset()));
    });
  };
  b.loadSprite = [](const std::string& path) -> std::shared_ptr<engine::Sprite> {
    // Asks for a sprite in particular: a path that exists only as another asset type gives null.
    if (!engine::Resources::Exists(path, engine::AssetType::Sprite)) return nullptr;
    return engine::Resources::Load<engine::Sprite>(path);
  };
  b.instantiate = [](const std::any& asset) -> std::unique_ptr<engine::Node> {
    auto prefab = AssetAs<engine::Prefab>(asset);
    // An any without a prefab gives a null node, which the caller has to check.
    return prefab ? prefab->Instantiate() : nullptr;
  };
  return b;
}

}  // namespace game
