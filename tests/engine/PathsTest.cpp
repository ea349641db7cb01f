#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Paths.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// What the game reads its screens, tables, ads, sounds, settings and personas from.
const std::vector<std::string> kDataParts = {
    "assets/Resources/UiPanel", "assets/Resources/UiSample", "assets/Resources/UI",
    "assets/Resources/Tables",  "assets/Resources/AdNetwork", "assets/Resources/Audio",
    "assets/Resources/Icon",    "config/personas",           "config/settings.toml"};

// A game data folder in a temporary place, complete or without one part.
class GameDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("ac-paths-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    savedAssets = Paths::AssetRoot();
    savedConfig = Paths::ConfigDir();
    ::unsetenv(Paths::kAssetsVariable);
  }
  void TearDown() override {
    ::unsetenv(Paths::kAssetsVariable);
    Paths::SetAssetRoot(savedAssets);
    Paths::SetConfigDir(savedConfig);
    fs::remove_all(dir);
  }
  fs::path Make(const std::string& name, const std::string& without = "") {
    fs::path root = dir / name;
    for (const auto& part : kDataParts) {
      if (part == without) continue;
      if (part.ends_with(".toml")) {
        fs::create_directories((root / part).parent_path());
        std::ofstream(root / part) << "# settings\n";
      } else {
        fs::create_directories(root / part);
      }
    }
    return root;
  }
  fs::path dir, savedAssets, savedConfig;
};

}  // namespace

// Every part the game needs is named when it is missing, and a complete folder lacks nothing.
TEST_F(GameDataFolder, NamesEachMissingPart) {
  EXPECT_TRUE(Paths::MissingGameData(Make("complete")).empty());
  for (const auto& part : kDataParts) {
    SCOPED_TRACE(part);
    auto missing = Paths::MissingGameData(Make("without-" + std::to_string(&part - kDataParts.data()), part));
    EXPECT_EQ(missing, std::vector<std::string>{part});
  }
  EXPECT_EQ(Paths::MissingGameData(dir / "nothing-here"), std::vector<std::string>{"everything"});
}

// Where the data is found from what was given: the folder holding assets/ and config/, or the
// assets/ folder itself; the command line before the environment; and a folder that is missing or
// incomplete refused with a message naming it, how it was named, and what it lacks.
TEST_F(GameDataFolder, FindsTheDataFromWhatWasGiven) {
  const fs::path good = Make("good");
  const fs::path other = Make("other");
  const fs::path partial = Make("partial", "assets/Resources/Tables");
  struct Case {
    const char* name;
    fs::path given;
    fs::path env;  // empty: not set
    bool found;
    fs::path root;                      // when found
    std::vector<std::string> message;   // when not: all of these in the error
  } cases[] = {
      {"the data folder", good, {}, true, good, {}},
      {"its assets folder", good / "assets", {}, true, good, {}},
      {"a trailing slash", fs::path(good.string() + "/"), {}, true, good, {}},
      {"the environment", {}, other, true, other, {}},
      {"the environment's assets folder", {}, other / "assets", true, other, {}},
      {"the command line before the environment", good, other, true, good, {}},
      {"no such folder", dir / "none", {}, false, {}, {(dir / "none").string(), "no such folder", "[--assets]"}},
      {"an incomplete folder", partial, {}, false, {},
       {partial.string(), "missing assets/Resources/Tables", "--assets DIR or ADCOLLECTOR_ASSETS=DIR"}},
      {"an incomplete folder in the environment", {}, partial, false, {},
       {"missing assets/Resources/Tables", "[ADCOLLECTOR_ASSETS]"}},
      // A wrong folder named by hand is not passed over for another copy of the data.
      {"a wrong folder does not fall back", partial, other, false, {}, {partial.string()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.env.empty())
      ::unsetenv(Paths::kAssetsVariable);
    else
      ::setenv(Paths::kAssetsVariable, c.env.c_str(), 1);
    std::string error;
    ASSERT_EQ(Paths::LocateGameData(c.given, error), c.found) << error;
    if (c.found) {
      EXPECT_EQ(Paths::GameDataDir(), c.root);
      EXPECT_EQ(Paths::AssetRoot(), c.root / "assets");
      EXPECT_EQ(Paths::ConfigDir(), c.root / "config");
    } else {
      EXPECT_TRUE(Paths::GameDataDir().empty());
      for (const auto& want : c.message) EXPECT_NE(error.find(want), std::string::npos) << want << " in: " << error;
    }
  }
}

// A relative folder is taken from the working folder, as a player typing it means.
TEST_F(GameDataFolder, ARelativeFolderIsFromTheWorkingFolder) {
  const fs::path good = Make("good");
  const fs::path cwd = fs::current_path();
  fs::current_path(dir);
  std::string error;
  const bool found = Paths::LocateGameData("good", error);
  fs::current_path(cwd);
  ASSERT_TRUE(found) << error;
  EXPECT_EQ(Paths::AssetRoot(), good / "assets");
}

// Without anything given the data is found from the program's own place: in a build tree the
// links beside the program, and no folder compiled in.
TEST_F(GameDataFolder, DefaultsToTheFolderBesideTheProgram) {
  const fs::path exe = Paths::Executable();
  ASSERT_FALSE(exe.empty());
  EXPECT_TRUE(fs::equivalent(exe, "/proc/self/exe"));
  std::string error;
  ASSERT_TRUE(Paths::LocateGameData({}, error)) << error;
  EXPECT_EQ(Paths::GameDataDir(), exe.parent_path());
  EXPECT_TRUE(fs::exists(Paths::AssetRoot() / "Resources" / "UiPanel" / "LoginPanel.json"));
}
