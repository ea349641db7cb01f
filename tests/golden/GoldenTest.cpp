// Golden screenshots: every state of GoldenStates.cpp is played headless with a fixed seed, a fixed
// calendar and an instant, always-filling ad network, drawn by the software renderer and compared with the
// picture kept in tests/golden/png. AC_RENEW_GOLDENS=1 writes the pictures instead (scripts/renew-goldens).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderer.h"
#include "golden/GoldenCompare.h"
#include "golden/GoldenStates.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

fs::path GoldenDir() { return fs::path(AC_TEST_ASSETS).parent_path() / "tests" / "golden" / "png"; }
fs::path OutDir() { return fs::path(AC_BINARY_DIR) / "golden-out"; }

std::string Trim(std::string s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// The scenario text of a row: ';' ends a command, a macro's name stands for its commands and
// $GOLDEN for the folder of the golden states (where their player records are).
std::string Expand(const std::string& scenario, int depth = 0) {
  std::string out;
  std::stringstream in(scenario);
  std::string command;
  while (std::getline(in, command, ';')) {
    command = Trim(command);
    if (command.empty()) continue;
    const auto& macros = golden::Macros();
    auto macro =
        std::find_if(macros.begin(), macros.end(), [&](const golden::Macro& m) { return m.name == command; });
    if (macro != macros.end() && depth < 4)
      out += Expand(macro->commands, depth + 1);
    else
      out += command + "\n";
  }
  for (size_t at; (at = out.find("$GOLDEN")) != std::string::npos;)
    out.replace(at, 7, (fs::path(AC_TEST_ASSETS).parent_path() / "tests" / "golden").string());
  return out;
}

std::string FileName(const golden::State& s) {
  return s.name + "@" + std::to_string(s.screen.x) + "x" + std::to_string(s.screen.y) + ".png";
}

class GoldenTest : public ::testing::TestWithParam<size_t> {};

TEST_P(GoldenTest, LooksAsKept) {
  const golden::State& state = golden::States()[GetParam()];
  testsupport::HarnessOptions options;
  options.seed = 1;
  options.screen = state.screen;
  options.settings = {{"ads.latency_min", "0"}, {"ads.latency_max", "0"}, {"ads.fill_rate", "1"}};
  // A fixed calendar: the daily tasks, their countdown and every date drawn are the same on every run.
  options.now.emplace();
  ASSERT_TRUE(engine::WallClock::ParseLocal(golden::kNow, *options.now));
  testsupport::GameHarness game(options);
  ASSERT_TRUE(game.Run(Expand(state.scenario)));

  auto renderer = engine::CreateOffscreenRenderer(state.screen);
  ASSERT_TRUE(renderer);
  game.engine().RenderTo(*renderer);
  engine::PixelBuffer frame;
  ASSERT_TRUE(renderer->ReadPixels(frame));
  engine::PixelBuffer picture = golden::Halve(frame);

  const fs::path goldenFile = GoldenDir() / FileName(state);
  if (std::getenv("AC_RENEW_GOLDENS")) {
    ASSERT_TRUE(engine::SavePng(picture, goldenFile));
    return;
  }
  engine::PixelBuffer kept;
  std::string error;
  if (!engine::LoadPng(goldenFile, kept, &error)) {
    engine::SavePng(picture, OutDir() / FileName(state));
    FAIL() << goldenFile << " cannot be read (" << error << "); scripts/renew-goldens makes it, "
           << "the picture drawn now is in " << OutDir();
  }
  golden::Comparison c = golden::Compare(kept, picture);
  if (!c.same) {
    engine::SavePng(picture, OutDir() / FileName(state));
    if (!c.diff.empty()) engine::SavePng(c.diff, OutDir() / ("diff-" + FileName(state)));
    FAIL() << FileName(state) << ": " << c.what
           << "; the picture drawn now and a diff (differing pixels red) are in " << OutDir()
           << "; after an intended change run scripts/renew-goldens and look at the new pictures";
  }
}

std::string RowName(const ::testing::TestParamInfo<size_t>& info) {
  const golden::State& s = golden::States()[info.param];
  return s.name + "_" + std::to_string(s.screen.x) + "x" + std::to_string(s.screen.y);
}

INSTANTIATE_TEST_SUITE_P(States, GoldenTest, ::testing::Range<size_t>(0, golden::States().size()), RowName);

// The rows can be played one after another in one process, as `test_golden` alone runs them: each
// game starts from a clean state, whatever the one before it left (a record, an answered
// real-name window).
TEST(GoldenSuite, RowsPlayOneAfterAnotherInOneProcess) {
  const std::string rows[] = {"enter", "veteran", "join", "enter"};
  for (const std::string& row : rows) {
    SCOPED_TRACE(row);
    testsupport::HarnessOptions options;
    options.seed = 1;
    options.settings = {{"ads.latency_min", "0"}, {"ads.latency_max", "0"}, {"ads.fill_rate", "1"}};
    options.now.emplace();
    ASSERT_TRUE(engine::WallClock::ParseLocal(golden::kNow, *options.now));
    testsupport::GameHarness game(options);
    EXPECT_TRUE(game.Run(Expand(row)));
  }
}

// The comparison itself, on small pictures made here.
engine::PixelBuffer Flat(int w, int h, uint8_t grey) {
  engine::PixelBuffer p;
  p.width = w;
  p.height = h;
  p.rgba.assign(size_t(w) * h * 4, grey);
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

TEST(GoldenCompare, ToleratesSmallShiftsAndCatchesRealChanges) {
  engine::PixelBuffer kept = Flat(100, 100, 100);

  engine::PixelBuffer dither = kept;  // every pixel a little off: anti-aliasing, rounding
  for (size_t i = 0; i < dither.rgba.size(); i += 4) dither.rgba[i] = 110;
  EXPECT_TRUE(golden::Compare(kept, dither).same);

  engine::PixelBuffer fewPixels = kept;  // a handful of pixels far off
  for (int i = 0; i < 5; ++i) fewPixels.rgba[size_t(i) * 4] = 255;
  EXPECT_TRUE(golden::Compare(kept, fewPixels).same);

  engine::PixelBuffer moved = kept;  // a 20x20 block changed colour: a button moved or vanished
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 30; ++x) moved.rgba[(size_t(y) * 100 + x) * 4 + 2] = 250;
  golden::Comparison c = golden::Compare(kept, moved);
  EXPECT_FALSE(c.same);
  ASSERT_EQ(c.diff.width, 100);
  EXPECT_EQ(c.diff.rgba[(size_t(15) * 100 + 15) * 4 + 0], 255);  // red where it differs
  EXPECT_EQ(c.diff.rgba[(size_t(15) * 100 + 15) * 4 + 1], 0);

  golden::Comparison size = golden::Compare(kept, Flat(100, 90, 100));
  EXPECT_FALSE(size.same);
  EXPECT_NE(size.what.find("100x90"), std::string::npos) << size.what;
}

TEST(GoldenCompare, HalvingAveragesEachSquare) {
  engine::PixelBuffer p = Flat(4, 2, 0);
  p.rgba[0] = 200;  // one pixel of the first square
  engine::PixelBuffer h = golden::Halve(p);
  ASSERT_EQ(h.width, 2);
  ASSERT_EQ(h.height, 1);
  EXPECT_EQ(h.rgba[0], 50);
  EXPECT_EQ(h.rgba[4], 0);
  EXPECT_EQ(h.rgba[3], 255);
}

}  // namespace
