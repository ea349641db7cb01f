#include "game/core/ResourceBackend.h"

#include "engine/Node.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

// The engine's asset as the game's managers hold it.
std::any ToAny(const engine::Asset& asset) {
  return std::visit(
      [](const auto& value) -> std::any {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
          return {};
        else
          return value ? std::any(value) : std::any();
      },
      asset);
}

ResourceBackend& Slot() {
  static ResourceBackend backend = ResourceBackend::EngineDefault();
  return backend;
}

}  // namespace

ResourceBackend& ResourceBackend::Current() { return Slot(); }

void ResourceBackend::Set(ResourceBackend backend) { Slot() = std::move(backend); }

ResourceBackend ResourceBackend::EngineDefault() {
  ResourceBackend b;
  b.load = [](const std::string& path) { return ToAny(engine::Resources::Load(path)); };
  b.loadAsync = [](const std::string& path, std::function<void(std::any)> done) {
    engine::Resources::LoadAsync(path, [done = std::move(done)](const engine::ResourceRequest& request) {
      done(ToAny(request.asset()));
    });
  };
  b.loadSprite = [](const std::string& path) { return engine::Resources::Load<engine::Sprite>(path); };
  b.instantiate = [](const std::any& asset) -> std::unique_ptr<engine::Node> {
    auto prefab = AssetAs<engine::Prefab>(asset);
    return prefab ? prefab->Instantiate() : nullptr;
  };
  return b;
}

}  // namespace game
