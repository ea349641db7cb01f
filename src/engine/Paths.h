#pragma once
#include <filesystem>

namespace engine {

// Where the game's files are. Set once at start-up (and by tests).
struct Paths {
  // The folder holding Resources/ (assets of the checkout by default).
  static std::filesystem::path AssetRoot();
  static void SetAssetRoot(std::filesystem::path p);
  // The folder for preferences, saves, databases and logs (XDG by default, `--data-dir`).
  static std::filesystem::path DataDir();
  static void SetDataDir(std::filesystem::path p);
  // The folder holding settings.toml of the build (config/ of the checkout).
  static std::filesystem::path ConfigDir();
  static void SetConfigDir(std::filesystem::path p);
  // $XDG_DATA_HOME/adcollector or ~/.local/share/adcollector.
  static std::filesystem::path DefaultDataDir();
  // The folder for the player's preferences and settings copy. Unless one is set, it is the data
  // folder: `--data-dir` and tests keep everything in one place. Play sets the default below.
  static std::filesystem::path UserConfigDir();
  static void SetUserConfigDir(std::filesystem::path p);  // empty: the data folder again
  // $XDG_CONFIG_HOME/adcollector or ~/.config/adcollector.
  static std::filesystem::path DefaultUserConfigDir();
};

}  // namespace engine
