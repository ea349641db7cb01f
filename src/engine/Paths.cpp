#include "engine/Paths.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace engine {
namespace fs = std::filesystem;
namespace {

std::mutex g_mutex;
std::optional<fs::path> g_assets;  // set by SetAssetRoot: wins over what was found
std::optional<fs::path> g_config;
fs::path g_foundAssets, g_foundConfig;  // from the game data found (or the first place looked at)
fs::path g_gameData;                    // the folder found; empty when none was
bool g_searched = false;
fs::path g_data;
fs::path g_userConfig;

// What a complete game data folder holds: the folders every screen, table and ad is read from,
// and the build's settings with the simulator's personas.
constexpr std::array<const char*, 8> kNeededFolders = {
    "assets/Resources/UiPanel", "assets/Resources/UiSample", "assets/Resources/UI",
    "assets/Resources/Tables",  "assets/Resources/AdNetwork", "assets/Resources/Audio",
    "assets/Resources/Icon",    "config/personas"};
constexpr std::array<const char*, 1> kNeededFiles = {"config/settings.toml"};

// `dir` as given, or the game data folder it is the assets/ folder of.
fs::path DataRootOf(const fs::path& dir) {
  std::error_code ec;
  fs::path abs = fs::absolute(dir, ec);
  if (ec) abs = dir;
  abs = abs.lexically_normal();
  if (abs.has_filename() == false) abs = abs.parent_path();
  if (!fs::is_directory(abs / "assets", ec) && fs::is_directory(abs / "Resources", ec)) return abs.parent_path();
  return abs;
}

std::string Describe(const fs::path& root, const std::vector<std::string>& missing) {
  std::error_code ec;
  if (!fs::exists(root, ec)) return root.string() + " (no such folder)";
  if (!fs::is_directory(root, ec)) return root.string() + " (not a folder)";
  std::string text = root.string() + " (missing ";
  for (size_t i = 0; i < missing.size(); ++i) text += (i ? ", " : "") + missing[i];
  return text + ")";
}

void Use(const fs::path& root) {
  g_foundAssets = root / "assets";
  g_foundConfig = root / "config";
}

bool Locate(const fs::path& given, std::string& error) {
  std::vector<std::pair<fs::path, std::string>> tried;  // folder, how it was named
  const char* env = std::getenv(Paths::kAssetsVariable);
  if (!given.empty()) {
    tried.emplace_back(DataRootOf(given), "--assets");
  } else if (env && *env) {
    tried.emplace_back(DataRootOf(env), Paths::kAssetsVariable);
  } else {
    fs::path exe = Paths::Executable();
    if (!exe.empty()) {
      fs::path bin = exe.parent_path();
      tried.emplace_back(bin, "beside the program");
      tried.emplace_back((bin.parent_path() / "share" / "adcollector").lexically_normal(), "installed");
    }
  }
  std::string looked;
  for (auto& [root, how] : tried) {
    auto missing = Paths::MissingGameData(root);
    if (missing.empty()) {
      Use(root);
      g_gameData = root;
      return true;
    }
    looked += (looked.empty() ? "" : "; ") + Describe(root, missing) + " [" + how + "]";
  }
  if (tried.empty()) looked = "nowhere: the system does not say where the program is";
  error = "cannot find the game's data (its assets and config folders). Looked in " + looked +
          ". Reinstall the game, or name the folder holding assets/ and config/ with --assets DIR or " +
          Paths::kAssetsVariable + "=DIR";
  // The first place looked at stays the answer, so what reads from it names a real path.
  if (!tried.empty()) Use(tried.front().first);
  return false;
}

void EnsureSearched() {
  if (g_searched) return;
  g_searched = true;
  std::string ignored;
  Locate({}, ignored);
}

}  // namespace

fs::path Paths::AssetRoot() {
  std::lock_guard lock(g_mutex);
  if (g_assets) return *g_assets;
  EnsureSearched();
  return g_foundAssets.empty() ? fs::path("assets") : g_foundAssets;
}
void Paths::SetAssetRoot(fs::path p) {
  std::lock_guard lock(g_mutex);
  g_assets = std::move(p);
}
fs::path Paths::ConfigDir() {
  std::lock_guard lock(g_mutex);
  if (g_config) return *g_config;
  EnsureSearched();
  return g_foundConfig.empty() ? fs::path("config") : g_foundConfig;
}
void Paths::SetConfigDir(fs::path p) {
  std::lock_guard lock(g_mutex);
  g_config = std::move(p);
}
fs::path Paths::DataDir() { return g_data.empty() ? DefaultDataDir() : g_data; }
void Paths::SetDataDir(fs::path p) { g_data = std::move(p); }

fs::path Paths::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "adcollector";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "adcollector";
  return fs::temp_directory_path() / "adcollector";
}

fs::path Paths::UserConfigDir() { return g_userConfig.empty() ? DataDir() : g_userConfig; }
void Paths::SetUserConfigDir(fs::path p) { g_userConfig = std::move(p); }

fs::path Paths::DefaultUserConfigDir() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return fs::path(xdg) / "adcollector";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config" / "adcollector";
  return DefaultDataDir();
}

fs::path Paths::Executable() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

bool Paths::LocateGameData(const fs::path& given, std::string& error) {
  std::lock_guard lock(g_mutex);
  g_searched = true;
  g_gameData.clear();
  // A folder set by SetAssetRoot or SetConfigDir (a test's fixture) stays unless the command line
  // or the environment says where the data is; when both are set there is nothing to find.
  const char* env = std::getenv(kAssetsVariable);
  if (!given.empty() || (env && *env)) {
    g_assets.reset();
    g_config.reset();
  } else if (g_assets && g_config) {
    return true;
  }
  return Locate(given, error);
}

fs::path Paths::GameDataDir() {
  std::lock_guard lock(g_mutex);
  return g_gameData;
}

std::vector<std::string> Paths::MissingGameData(const fs::path& root) {
  std::vector<std::string> missing;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return {"everything"};
  for (const char* folder : kNeededFolders)
    if (!fs::is_directory(root / folder, ec)) missing.emplace_back(folder);
  for (const char* file : kNeededFiles)
    if (!fs::is_regular_file(root / file, ec)) missing.emplace_back(file);
  return missing;
}

}  // namespace engine
