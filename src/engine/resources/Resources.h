#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Prefab;
class Sprite;
class AudioClip;

// A text file as it is (UTF-8; a leading byte-order mark is dropped).
struct TextAsset {
  std::string name;  // file name without extension
  std::string path;  // resource path
  std::string text;
};

enum class AssetType { Any, Prefab, Sprite, AudioClip, Text };

// What a load produced: nothing, or one asset of one of the kinds above.
using Asset = std::variant<std::monostate, std::shared_ptr<Prefab>, std::shared_ptr<Sprite>,
                           std::shared_ptr<AudioClip>, std::shared_ptr<TextAsset>>;

template <class T>
struct AssetTypeOf;
template <>
struct AssetTypeOf<Prefab> {
  static constexpr AssetType value = AssetType::Prefab;
};
template <>
struct AssetTypeOf<Sprite> {
  static constexpr AssetType value = AssetType::Sprite;
};
template <>
struct AssetTypeOf<AudioClip> {
  static constexpr AssetType value = AssetType::AudioClip;
};
template <>
struct AssetTypeOf<TextAsset> {
  static constexpr AssetType value = AssetType::Text;
};

template <class T>
std::shared_ptr<T> AssetAs(const Asset& asset) {
  if (auto* p = std::get_if<std::shared_ptr<T>>(&asset)) return *p;
  return nullptr;
}

// An asynchronous load. It is done (and carries its asset, or nothing) when its callback runs.
class ResourceRequest {
 public:
  explicit ResourceRequest(std::string path, AssetType type) : path_(std::move(path)), type_(type) {}
  const std::string& path() const { return path_; }
  AssetType type() const { return type_; }
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.f : 0.f; }
  const Asset& asset() const { return asset_; }
  template <class T>
  std::shared_ptr<T> Get() const {
    return AssetAs<T>(asset_);
  }
  bool empty() const { return asset_.index() == 0; }

 private:
  friend class Resources;
  std::string path_;
  AssetType type_;
  Asset asset_;
  bool done_ = false;
};
using ResourceRequestPtr = std::shared_ptr<ResourceRequest>;

// Assets by path below Paths::AssetRoot()/Resources/, without extension ("UiPanel/MainPanel",
// "Audio/Effect/音效_点击返回UI"). The extension tells the kind:
//   .json prefab; .png .svg sprite; .wav .ogg audio clip; .csv .txt .md (and .json) text.
// A path that names several files (a.png and a.txt) gives the first kind in that order unless a
// kind is asked for. Loaded assets are cached until ClearCache/UnloadUnused. A missing or
// unreadable asset is an empty result with one log line. Paths are normalised ("a//b/./c",
// "a\\b"); absolute paths and ".." are refused with an error. Main thread.
class Resources {
 public:
  using Callback = std::function<void(const ResourceRequest&)>;

  static Asset Load(std::string_view path, AssetType type = AssetType::Any);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return AssetAs<T>(Load(path, AssetTypeOf<T>::value));
  }

  // Starts loading; `done` runs on the main thread at the start of a later frame (never inside
  // this call), with the request done, also when the asset is cached, missing or refused.
  static ResourceRequestPtr LoadAsync(std::string_view path, Callback done = {}, AssetType type = AssetType::Any);
  template <class T>
  static ResourceRequestPtr LoadAsync(std::string_view path, Callback done = {}) {
    return LoadAsync(path, std::move(done), AssetTypeOf<T>::value);
  }

  // Whether an asset of that kind exists (no load, no log line).
  static bool Exists(std::string_view path, AssetType type = AssetType::Any);
  // Resource paths of the assets below `folder` ("" for all), sorted, each once.
  static std::vector<std::string> List(std::string_view folder = "", AssetType type = AssetType::Any);

  // "a/b/c" for a path given in any of the accepted spellings; nothing (and `error` says why)
  // for an empty, absolute or escaping path.
  static std::optional<std::string> NormalizePath(std::string_view path, std::string* error = nullptr);
  static std::filesystem::path Root();

  // Makes the UI controls resolve their sprite paths through Resources (engine::SpriteLoader).
  static void InstallLoaders();

  // The art memory (textures and decoded pixels of every sprite): its budget in bytes, from the
  // setting resources.art_budget_mb at boot, and what it holds now.
  static void SetArtBudget(size_t bytes);
  static size_t ArtBudget();
  static size_t ArtInUse();
  // Applies resources.art_budget_mb (default 48).
  static void ApplySettings();

  static void ClearCache();
  // Drops cached assets that nothing else holds.
  static void UnloadUnused();
  static size_t CachedCount();

 private:
  static void Complete(const ResourceRequestPtr& req, const Callback& done, Asset asset);
};

}  // namespace engine
