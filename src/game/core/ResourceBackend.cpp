#include "game/core/ResourceBackend.h"

#include <filesystem>
#include <type_traits>
#include <variant>

#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/Scheduler.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

std::filesystem::path FileFor(const std::string& path, std::initializer_list<const char*> extensions) {
  std::filesystem::path base = engine::Paths::AssetRoot() / "Resources" / path;
  for (const char* ext : extensions) {
    std::filesystem::path candidate = base;
    candidate += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

std::shared_ptr<engine::Sprite> LoadSpriteFile(const std::string& path) {
  std::filesystem::path file = FileFor(path, {".png", ".svg", ""});
  return file.empty() ? nullptr : engine::Sprite::Load(file.string());
}

// The engine's asset as the game's resource seam holds it: a shared pointer in an any.
std::any FromEngine(const engine::Asset& a) {
  return std::visit(
      [](const auto& p) -> std::any {
        if constexpr (std::is_same_v<std::decay_t<decltype(p)>, std::monostate>)
          return {};
        else
          return p ? std::any(p) : std::any();
      },
      a);
}

std::any LoadAny(const std::string& path) {
  if (!engine::Resources::Exists(path)) return {};
  return FromEngine(engine::Resources::Load(path));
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
  b.load = LoadAny;
  b.loadAsync = [](const std::string& path, std::function<void(std::any)> done) {
    engine::MainThread::Post([path, done = std::move(done)] { done(ResourceBackend::Current().load(path)); });
  };
  b.loadSprite = LoadSpriteFile;
  b.instantiate = [](const std::any& asset) -> std::unique_ptr<engine::Node> {
    auto prefab = AssetAs<engine::Prefab>(asset);
    return prefab ? prefab->Instantiate() : nullptr;
  };
  return b;
}

}  // namespace game
