/*
 * Turns extensionless paths below the Resources folder into shared, cached assets, either at once
 * or through a request that a posted task completes. A path is normalized, looked up in the cache
 * under the requested type, matched to a file by extension, looked up again under that file's
 * kind, then decoded and stored under both keys. Asynchronous loads take the same steps, but a
 * worker thread, where one can be started, reads the bytes, while decoding and the callback run in
 * the task given to MainThread::Post. The cache and the reader are single static objects, each
 * with its own mutex. A failed load yields an empty asset and is not cached, so a later call tries
 * the disk again.
 */
#include "engine/resources/Resources.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scheduler.h"
#include "engine/audio/AudioClip.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Prefab.h"
#include "engine/settings/Settings.h"
#include "engine/ui/SpriteLoader.h"

namespace engine {
namespace {

// One pairing of extension and kind. An extension may appear twice: ".json" is listed as Prefab
// and as Text, so the requested type decides how such a file is read.
struct Extension {
  const char* ext;
  AssetType kind;
};
// In the order a path naming several files is resolved.
constexpr Extension kExtensions[] = {
    {".json", AssetType::Prefab}, {".png", AssetType::Sprite},    {".svg", AssetType::Sprite},
    {".wav", AssetType::AudioClip}, {".ogg", AssetType::AudioClip}, {".csv", AssetType::Text},
    {".txt", AssetType::Text},    {".md", AssetType::Text},       {".json", AssetType::Text},
};

// Which kind a file of extension `e` gives for a request of `type`.
bool Matches(const Extension& e, AssetType type) {
  // For Any, the Text reading of ".json" is left out, so an untyped request treats such a file as
  // a prefab only and List or the "no asset" message does not count it twice.
  if (type == AssetType::Any) return !(e.kind == AssetType::Text && std::string_view(e.ext) == ".json");
  return e.kind == type;
}

const char* KindWord(AssetType t) {
  switch (t) {
    case AssetType::Any: return "asset";
    case AssetType::Prefab: return "prefab";
    case AssetType::Sprite: return "sprite";
    case AssetType::AudioClip: return "audio clip";
    case AssetType::Text: return "text asset";
  }
  return "asset";
}

// `kind` comes from the matching table row, so it is a concrete kind even when the request was for
// Any.
struct Resolved {
  std::filesystem::path file;
  AssetType kind;
};

// Tries the extensions in table order and takes the first file that exists. With both "a.png" and
// "a.wav" on disk, "a" requested as Any gives the sprite, while AudioClip skips the image rows and
// gives the sound.
std::optional<Resolved> Resolve(const std::string& path, AssetType type) {
  auto base = Resources::Root() / std::filesystem::path(path);
  std::error_code ec;
  for (const auto& e : kExtensions) {
    if (!Matches(e, type)) continue;
    auto file = base;
    // Appending, unlike replace_extension, keeps dots in the name: "panel.v2" becomes
    // "panel.v2.png", not "panel.png".
    file += e.ext;
    if (std::filesystem::is_regular_file(file, ec)) return Resolved{file, e.kind};
  }
  return std::nullopt;
}

std::string ExtensionsFor(AssetType type) {
  std::string out;
  for (const auto& e : kExtensions)
    if (Matches(e, type)) out += std::string(out.empty() ? "" : ", ") + e.ext;
  return out;
}

std::string Stem(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes the asset from the file's bytes (sprites decode from the file itself).
Asset Decode(AssetType kind, const Resolved& r, const std::string& path, std::optional<std::string> bytes,
             std::string& error) {
  // Handled before the check on `bytes`, because callers pass none for a sprite.
  if (kind == AssetType::Sprite) {
    auto sprite = Sprite::Load(r.file.string());
    if (!sprite) error = "cannot decode the image";
    return sprite ? Asset(sprite) : Asset();
  }
  // No bytes means the read failed; `error` keeps what the caller put there from the read.
  if (!bytes) return {};
  switch (kind) {
    case AssetType::Prefab: {
      auto prefab = Prefab::Parse(path, *bytes, &error);
      return prefab ? Asset(prefab) : Asset();
    }
    case AssetType::AudioClip: {
      auto clip = AudioClip::FromMemory(Stem(path), std::move(*bytes), &error);
      return clip ? Asset(clip) : Asset();
    }
    case AssetType::Text: {
      auto text = std::make_shared<TextAsset>();
      text->name = Stem(path);
      text->path = path;
      text->text = std::move(*bytes);
      // Drops a leading UTF-8 byte order mark, three bytes long, so the text starts with its first
      // real character.
      if (text->text.compare(0, 3, "\xEF\xBB\xBF") == 0) text->text.erase(0, 3);
      return text;
    }
    default: return {};
  }
}

// --- cache

struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, Asset> entries;
};
Cache& C() {
  static Cache c;
  return c;
}
// The root is part of the key, so if Root() changes, entries loaded from the earlier folder are
// not returned for the same path.
std::string Key(AssetType type, const std::string& path) {
  return std::to_string(int(type)) + "|" + Resources::Root().string() + "|" + path;
}
std::optional<Asset> Cached(const std::string& key) {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  auto it = c.entries.find(key);
  if (it == c.entries.end()) return std::nullopt;
  return it->second;
}
// Files the asset under the type asked for and under its actual kind, so a sprite loaded as Any is
// also a hit for a later Sprite request. When the two types are equal, both writes go to one
// entry.
void Store(AssetType requested, AssetType kind, const std::string& path, const Asset& asset) {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  c.entries[Key(requested, path)] = asset;
  c.entries[Key(kind, path)] = asset;
}

// --- the file-reading worker of asynchronous loads

struct ReadResult {
  std::optional<std::string> bytes;
  std::string error;
};

class FileReader {
 public:
  // Joining waits for the queue to drain: Run exits only once the queue is empty, so every queued
  // promise gets its value before the members are destroyed.
  ~FileReader() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  // Starts the worker on first use. If that fails once, `threadless_` stays set and each later
  // read happens in the calling thread, which returns an already completed future.
  std::shared_future<ReadResult> Read(std::filesystem::path file) {
    std::promise<ReadResult> promise;
    // A shared future can be copied, which lets LoadAsync capture it by value in its posted
    // lambda.
    auto future = promise.get_future().share();
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable() && !threadless_) {
        try {
          thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
          threadless_ = true;  // a page that is not cross-origin isolated has no threads
        }
      }
      if (!threadless_) {
        queue_.emplace_back(std::move(file), std::move(promise));
        cv_.notify_one();
        return future;
      }
    }
    // Without a thread the file is read here; the caller finds it ready.
    ReadResult r;
    r.bytes = ReadFileBytes(file, &r.error);
    promise.set_value(std::move(r));
    return future;
  }

 private:
  void Run() {
    for (;;) {
      std::pair<std::filesystem::path, std::promise<ReadResult>> job;
      {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        // The wait ends with an empty queue only when `stop_` is set, so this is the way out of
        // the loop.
        if (queue_.empty()) return;
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      // The read runs without the lock, so callers can keep queueing files while a slow one is in
      // progress.
      ReadResult r;
      r.bytes = ReadFileBytes(job.first, &r.error);
      job.second.set_value(std::move(r));
    }
  }
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::pair<std::filesystem::path, std::promise<ReadResult>>> queue_;
  std::thread thread_;
  bool stop_ = false;
  bool threadless_ = false;
};
FileReader& Reader() {
  static FileReader reader;
  return reader;
}

}  // namespace

// The result and the done flag are set before the callback, which therefore sees a finished
// request. A failed load arrives here too, with an empty asset.
void Resources::Complete(const ResourceRequestPtr& req, const Callback& done, Asset asset) {
  req->asset_ = std::move(asset);
  req->done_ = true;
  if (done) done(*req);
}

std::filesystem::path Resources::Root() { return Paths::AssetRoot() / "Resources"; }

// Gives one spelling per path, which the cache keys rely on: "ui\a//./b" becomes "ui/a/b". A ".."
// part is refused outright, not resolved, so "a/../b" fails even though it would stay inside the
// folder. Empty input, or input of only "." parts, is refused as empty.
std::optional<std::string> Resources::NormalizePath(std::string_view path, std::string* error) {
  auto refuse = [&](const char* why) -> std::optional<std::string> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::string p(path);
  for (auto& c : p)
    if (c == '\\') c = '/';
  if (p.find('\0') != std::string::npos) return refuse("contains a NUL character");
  if (!p.empty() && p.front() == '/') return refuse("is absolute");
  if (p.size() >= 2 && p[1] == ':') return refuse("is absolute");
  std::string out;
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    std::string_view part(p.data() + start, end - start);
    if (part == "..") return refuse("leaves the Resources folder");
    if (!part.empty() && part != ".") {
      if (!out.empty()) out += '/';
      out += part;
    }
    start = end + 1;
  }
  if (out.empty()) return refuse("is empty");
  return out;
}

Asset Resources::Load(std::string_view rawPath, AssetType type) {
  std::string why;
  auto path = NormalizePath(rawPath, &why);
  if (!path) {
    Log::Error("Resources: refused path \"" + std::string(rawPath) + "\": it " + why);
    return {};
  }
  if (auto hit = Cached(Key(type, *path))) return *hit;
  auto resolved = Resolve(*path, type);
  if (!resolved) {
    Log::Warning("Resources: no " + std::string(KindWord(type)) + " at \"" + *path + "\" (" + ExtensionsFor(type) +
                 " in " + Root().string() + ")");
    return {};
  }
  // The asset may already be cached under its kind from a request of another type. Reusing it
  // keeps one shared object, and storing it under `type` lets the next such call skip the disk
  // lookup.
  if (auto hit = Cached(Key(resolved->kind, *path))) {
    Store(type, resolved->kind, *path, *hit);
    return *hit;
  }
  std::optional<std::string> bytes;
  if (resolved->kind != AssetType::Sprite) bytes = ReadFileBytes(resolved->file, &why);
  Asset asset = Decode(resolved->kind, *resolved, *path, std::move(bytes), why);
  if (asset.index() == 0) {
    Log::Error("Resources: cannot load " + std::string(KindWord(resolved->kind)) + " \"" + *path + "\" (" +
               resolved->file.string() + "): " + why);
    return {};
  }
  Store(type, resolved->kind, *path, asset);
  return asset;
}

// Every outcome, including a refused path or a cache hit, is delivered through MainThread::Post.
// The request keeps the raw path if that is refused, and the normalized one otherwise.
ResourceRequestPtr Resources::LoadAsync(std::string_view rawPath, Callback done, AssetType type) {
  auto req = std::make_shared<ResourceRequest>(std::string(rawPath), type);
  auto finish = [req, done](Asset asset) {
    MainThread::Post([req, done, asset = std::move(asset)] { Complete(req, done, asset); });
  };
  std::string why;
  auto path = NormalizePath(rawPath, &why);
  if (!path) {
    Log::Error("Resources: refused path \"" + std::string(rawPath) + "\": it " + why);
    finish({});
    return req;
  }
  req->path_ = *path;
  if (auto hit = Cached(Key(type, *path))) {
    finish(*hit);
    return req;
  }
  auto resolved = Resolve(*path, type);
  if (!resolved) {
    Log::Warning("Resources: no " + std::string(KindWord(type)) + " at \"" + *path + "\" (" + ExtensionsFor(type) +
                 " in " + Root().string() + ")");
    finish({});
    return req;
  }
  std::shared_future<ReadResult> read;
  // Reading starts before the task is posted. For a sprite `read` stays invalid, which the task
  // checks before calling get().
  if (resolved->kind != AssetType::Sprite) read = Reader().Read(resolved->file);
  MainThread::Post([req, done, type, path = *path, r = *resolved, read] {
    // Another request may have loaded it meanwhile: every caller shares one asset.
    if (auto hit = Cached(Key(r.kind, path))) {
      Store(type, r.kind, path, *hit);
      Complete(req, done, *hit);
      return;
    }
    std::string why;
    std::optional<std::string> bytes;
    if (read.valid()) {
      // get() waits if the reader has not finished. It yields a const reference on a shared
      // future, so the result is copied before its bytes are moved out.
      ReadResult result = read.get();
      bytes = std::move(result.bytes);
      why = result.error;
    }
    Asset asset = Decode(r.kind, r, path, std::move(bytes), why);
    if (asset.index() == 0)
      Log::Error("Resources: cannot load " + std::string(KindWord(r.kind)) + " \"" + path + "\" (" +
                 r.file.string() + "): " + why);
    else
      Store(type, r.kind, path, asset);
    Complete(req, done, asset);
  });
  return req;
}

// Tests only that a matching file is present; loading it can still fail in decoding.
bool Resources::Exists(std::string_view rawPath, AssetType type) {
  auto path = NormalizePath(rawPath);
  return path && Resolve(*path, type).has_value();
}

std::vector<std::string> Resources::List(std::string_view folder, AssetType type) {
  std::filesystem::path base = Root();
  std::string prefix;
  if (!folder.empty()) {
    std::string why;
    auto f = NormalizePath(folder, &why);
    if (!f) {
      Log::Error("Resources: refused folder \"" + std::string(folder) + "\": it " + why);
      return {};
    }
    base /= *f;
  }
  // A set sorts the names and merges files that differ only in extension: "a.png" and "a.svg" are
  // listed once as "a".
  std::set<std::string> found;
  std::error_code ec;
  if (!std::filesystem::is_directory(base, ec)) return {};
  for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const auto& file = it->path();
    if (file.filename().string().front() == '.') continue;
    std::string ext = file.extension().string();
    bool wanted = false;
    for (const auto& e : kExtensions)
      if (Matches(e, type) && ext == e.ext) wanted = true;
    if (!wanted) continue;
    // Relative to Root() and not to `folder`, so each result can be passed straight to Load.
    auto rel = std::filesystem::relative(file, Root(), ec);
    if (ec) continue;
    rel.replace_extension();
    found.insert(rel.generic_string());
  }
  return {found.begin(), found.end()};
}

void Resources::InstallLoaders() {
  // Sends sprite requests made through SpriteLoader to the same cache as direct loads.
  SpriteLoader = [](const std::string& path) { return Load<Sprite>(path); };
}

void Resources::SetArtBudget(size_t bytes) { Sprite::SetMemoryBudget(bytes); }
size_t Resources::ArtBudget() { return Sprite::memoryBudget(); }
size_t Resources::ArtInUse() { return Sprite::MemoryInUse(); }

void Resources::ApplySettings() {
  int mb = Settings::GetInt("resources.art_budget_mb", 48);
  // The lower bound also stops a negative setting from turning into a huge size_t below. The shift
  // converts mebibytes to bytes: 48 becomes 50,331,648.
  if (mb < 8) {
    Log::Warning("resources.art_budget_mb " + std::to_string(mb) + " is below 8; using 8");
    mb = 8;
  }
  SetArtBudget(size_t(mb) << 20);
}

// Releases only the cache's own references. Assets that callers still hold stay alive, but the
// next load of the same path creates a second object.
void Resources::ClearCache() {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  c.entries.clear();
}

void Resources::UnloadUnused() {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  // An asset is cached under up to two keys; it is unused when only those hold it.
  std::unordered_map<const void*, long> holders;
  // Takes the asset by reference, since a copy would raise the use count being measured.
  auto ptrOf = [](const Asset& a) -> std::pair<const void*, long> {
    return std::visit(
        [](const auto& p) -> std::pair<const void*, long> {
          if constexpr (std::is_same_v<std::decay_t<decltype(p)>, std::monostate>)
            return {nullptr, 0};
          else
            return {p.get(), p.use_count()};
        },
        a);
  };
  // All keys are counted before anything is erased. A sprite under two keys with no other holder
  // has 2 uses against 2 keys and goes; the second entry then has 1 use against 2 and goes too.
  // One outside holder makes it 3 against 2, and both entries stay.
  for (auto& [k, a] : c.entries) holders[ptrOf(a).first]++;
  for (auto it = c.entries.begin(); it != c.entries.end();) {
    auto [ptr, uses] = ptrOf(it->second);
    it = uses <= holders[ptr] ? c.entries.erase(it) : std::next(it);
  }
}

// Counts distinct objects, not entries, so an asset stored under two keys counts once.
size_t Resources::CachedCount() {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  std::set<const void*> distinct;
  for (auto& [k, a] : c.entries)
    std::visit(
        [&](const auto& p) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(p)>, std::monostate>) distinct.insert(p.get());
        },
        a);
  return distinct.size();
}

}  // namespace engine
