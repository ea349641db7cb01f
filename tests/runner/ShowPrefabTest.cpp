// --show-prefab puts one prefab alone on the canvas; with --screenshot it is written out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/app/App.h"
#include "engine/render/ImageIO.h"
#include "engine/runner/ScenarioRunner.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch asset folder with one known prefab and runs the whole App on it,
// command line included.
class ShowPrefab : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X's in place, so it needs a writable string.
    std::string tmpl = (fs::temp_directory_path() / "adcollector-prefab-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    fs::create_directories(dir / "assets" / "Resources" / "UiPanel");
    // Left half red, right half blue, on a stretched panel.
    std::ofstream(dir / "assets" / "Resources" / "UiPanel" / "Halves.json") << R"({
      "name": "Halves", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
      "children": [
        {"name": "Left", "rect": {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "size": [0, 0]},
         "components": [{"type": "Image", "fields": {"color": "#FF0000"}}]},
        {"name": "Right", "rect": {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "size": [0, 0]},
         "components": [{"type": "Image", "fields": {"color": "#0000FF"}}]}
      ]})";
    // The asset root is shared by the process. It is kept here before being replaced, and TearDown
    // puts it back.
    savedAssets = Paths::AssetRoot();
    Paths::SetAssetRoot(dir / "assets");
  }
  void TearDown() override {
    Paths::SetAssetRoot(savedAssets);
    fs::remove_all(dir);
  }
  // Puts the common arguments in front of the test's own and returns the exit code. argv points
  // into the strings of args, so args must not change once the pointers are taken.
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(),
                {"adcollector", "--headless", "--seed", "1", "--data-dir", (dir / "data").string()});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    App app;
    // Leaves a mark in the log if the game's scene is built, which the tests check did not happen
    // when a prefab is shown.
    app.SetSceneBuilder([](Engine&) { Log::Error("the game's scene was built"); });
    return app.Run(int(argv.size()), argv.data());
  }
  fs::path dir, savedAssets;
};

TEST_F(ShowPrefab, WritesThePrefabAloneAfterOneFrame) {
  fs::path shot = dir / "halves.png";
  // No --frames is given: the screenshot alone must end the run after one frame.
  ASSERT_EQ(Run({"--screen", "540x960", "--show-prefab", "UiPanel/Halves", "--screenshot", shot.string()}),
            0);
  EXPECT_FALSE(Log::Contains("the game's scene was built"));
  EXPECT_TRUE(Log::Contains("adcollector quit after 1 frames"));
  PixelBuffer px;
  ASSERT_TRUE(LoadPng(shot, px));
  ASSERT_EQ(px.width, 540);
  auto at = [&](int x, int y) {
    // Packs red and blue into one number, at four bytes a pixel, row by row. Pure red gives 255 *
    // 256 = 65280 and pure blue 255. The halves meet at x = 270, so 100 and 440 lie well inside
    // them.
    return px.rgba[size_t(y * px.width + x) * 4 + 0] * 256 + px.rgba[size_t(y * px.width + x) * 4 + 2];
  };
  EXPECT_EQ(at(100, 500), 255 * 256);  // red
  EXPECT_EQ(at(440, 500), 255);        // blue
}

TEST_F(ShowPrefab, AMissingPrefabFailsClearly) {
  // Messages in memory outlive a run, so those of an earlier test could otherwise be found by the
  // check below.
  Log::ClearMemory();
  EXPECT_EQ(Run({"--show-prefab", "UiPanel/Nothing", "--frames", "1"}), kExitFailed);
  // A path that climbs out of the resources folder must fail just as a missing prefab does.
  EXPECT_EQ(Run({"--show-prefab", "../../etc/passwd", "--frames", "1"}), kExitFailed);
  EXPECT_FALSE(Log::Contains("the game's scene was built"));
}

// A prefab refused at load (past its bounds) fails the run as a missing one does, never exit 0.
TEST_F(ShowPrefab, ARefusedPrefabFailsTheRun) {
  std::string deep;
  // Nests 20000 nodes, each the only child of the one before; the second loop closes as many.
  for (int i = 0; i < 20000; ++i) deep += R"({"children": [)";
  deep += "{}";
  for (int i = 0; i < 20000; ++i) deep += "]}";
  // One case each for a huge font, a huge rectangle, a number beyond the range of a double (about
  // 1.8e308) and extreme nesting.
  const std::pair<const char*, std::string> cases[] = {
      {"Font", R"({"components": [{"type": "Text", "fields": {"text": "大", "fontSize": 4000}}]})"},
      {"Wide",
       R"({"rect": {"size": [1e9, 1e9]}, "components": [{"type": "Image", "fields": {"color": "#FF0000"}}]})"},
      {"Overflow", R"({"rect": {"pos": [1e400, 0]}})"},
      {"Deep", deep},
  };
  for (auto& [name, body] : cases) {
    SCOPED_TRACE(name);
    std::ofstream(dir / "assets" / "Resources" / "UiPanel" / (std::string(name) + ".json")) << body;
    Log::ClearMemory();
    EXPECT_EQ(
        Run({"--show-prefab", std::string("UiPanel/") + name, "--screenshot", (dir / "shot.png").string()}),
        kExitFailed);
    // The exit code alone does not say which prefab was refused, so the log has to name it.
    EXPECT_TRUE(Log::Contains(std::string("UiPanel/") + name));
  }
}

}  // namespace
}  // namespace engine
