#include "game/core/ResourceBackend.h"

#include <filesystem>

#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/Scheduler.h"
#include "engine/render/Sprite.h"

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

std::any LoadAny(const std::string& path) {
  if (auto sprite = LoadSpriteFile(path)) return sprite;
  return {};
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
  b.instantiate = [](const std::any&) -> std::unique_ptr<engine::Node> { return nullptr; };
  return b;
}

}  // namespace game
