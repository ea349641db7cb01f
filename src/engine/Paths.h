#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where the game's files are. Set once at start-up (and by tests).
//
// The game's own data (assets/ and config/) is found from the program's file, so a build runs
// wherever it is put and no path of the machine it was built on is compiled in:
//   1. `--assets DIR` or the environment's ADCOLLECTOR_ASSETS, when given (DIR holds assets/ and
//      config/, or is the assets/ folder itself with config/ beside it); nothing else is tried then;
//   2. the folder of the program, as in a build tree (the build links them there);
//   3. ../share/adcollector beside the program's bin/ folder, as installed.
struct Paths {
  // The folder holding Resources/ (the game data's assets/ by default).
  static std::filesystem::path AssetRoot();
  static void SetAssetRoot(std::filesystem::path p);
  // The folder for preferences, saves, databases and logs (XDG by default, `--data-dir`).
  static std::filesystem::path DataDir();
  static void SetDataDir(std::filesystem::path p);
  // The folder holding settings.toml and personas/ of the build (the game data's config/).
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

  // The running program's file (/proc/self/exe); empty when the system does not say.
  static std::filesystem::path Executable();
  // The environment variable that names the game data's folder.
  static constexpr const char* kAssetsVariable = "ADCOLLECTOR_ASSETS";
  // Finds the game's data as told above and makes AssetRoot() and ConfigDir() point into it.
  // `given` is `--assets` (empty: not given). A folder is taken only when everything the game
  // needs is in it; otherwise `error` names every folder looked in and what each lacks.
  static bool LocateGameData(const std::filesystem::path& given, std::string& error);
  // The folder found (holding assets/ and config/); empty before one is found.
  static std::filesystem::path GameDataDir();
  // What `root` lacks of the game's data, one entry a missing part ("assets/Resources/Tables");
  // empty when it is complete.
  static std::vector<std::string> MissingGameData(const std::filesystem::path& root);
};

}  // namespace engine
