#include "engine/Paths.h"

#include <cstdlib>

#include "BuildInfo.h"

namespace engine {
namespace {
std::filesystem::path g_assets = std::filesystem::path(build::kSourceRoot) / "assets";
std::filesystem::path g_config = std::filesystem::path(build::kSourceRoot) / "config";
std::filesystem::path g_data;
std::filesystem::path g_userConfig;
}  // namespace

std::filesystem::path Paths::AssetRoot() { return g_assets; }
void Paths::SetAssetRoot(std::filesystem::path p) { g_assets = std::move(p); }
std::filesystem::path Paths::ConfigDir() { return g_config; }
void Paths::SetConfigDir(std::filesystem::path p) { g_config = std::move(p); }
std::filesystem::path Paths::DataDir() { return g_data.empty() ? DefaultDataDir() : g_data; }
void Paths::SetDataDir(std::filesystem::path p) { g_data = std::move(p); }

std::filesystem::path Paths::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "adcollector";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "adcollector";
  return std::filesystem::temp_directory_path() / "adcollector";
}

std::filesystem::path Paths::UserConfigDir() { return g_userConfig.empty() ? DataDir() : g_userConfig; }
void Paths::SetUserConfigDir(std::filesystem::path p) { g_userConfig = std::move(p); }

std::filesystem::path Paths::DefaultUserConfigDir() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "adcollector";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".config" / "adcollector";
  return DefaultDataDir();
}

}  // namespace engine
