// The real SDL2 window under Xvfb: the game opens it, renders frames into it and exits.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/ImageIO.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowSmoke, OpensTheWindowRendersFramesAndExits) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  std::string tmpl = (fs::temp_directory_path() / "adcollector-window-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  fs::path dir = tmpl;
  // The dummy video driver the tests run with would give no window. The system's GL and D-Bus
  // libraries leave allocations behind that LeakSanitizer cannot attribute (some are unloaded
  // before exit), so leak checks stay with the headless tests.
  std::string cmd =
      "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' "
      "'" +
      std::string(AC_BINARY_DIR) +
      "/adcollector' --frames 30 --seed 1 --window 270x480 --screen 540x960 --data-dir '" + dir.string() +
      "' --screenshot '" + (dir / "shot.png").string() + "' >'" + (dir / "out.txt").string() + "' 2>&1";
  int status = std::system(cmd.c_str());
  std::ifstream out(dir / "out.txt");
  std::stringstream text;
  text << out.rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str();
  std::ifstream logFile(dir / "logs" / "adcollector.log");
  std::stringstream log;
  log << logFile.rdbuf();
  EXPECT_NE(log.str().find("window open: sdl-"), std::string::npos) << log.str();
  EXPECT_NE(log.str().find("titled \"广告收集者\""), std::string::npos) << log.str();
  EXPECT_EQ(log.str().find("window icon"), std::string::npos) << "the icon loads: " << log.str();
  EXPECT_NE(log.str().find("adcollector quit after 30 frames"), std::string::npos) << log.str();
  engine::PixelBuffer shot;
  ASSERT_TRUE(engine::LoadPng(dir / "shot.png", shot));
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 960);
  fs::remove_all(dir);
}

// Without a display the game says so and exits with 3, rather than running where nobody sees it.
TEST(WindowSmoke, NoDisplayIsAClearFailureWithExitCodeThree) {
  std::string tmpl = (fs::temp_directory_path() / "adcollector-nodisplay-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  fs::path dir = tmpl;
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 '" +
                    std::string(AC_BINARY_DIR) + "/adcollector' --frames 5 --data-dir '" + dir.string() +
                    "' >'" + (dir / "out.txt").string() + "' 2>&1";
  int status = std::system(cmd.c_str());
  std::ifstream out(dir / "out.txt");
  std::stringstream text;
  text << out.rdbuf();
  ASSERT_TRUE(WIFEXITED(status)) << text.str();
  EXPECT_EQ(WEXITSTATUS(status), 3) << text.str();
  EXPECT_NE(text.str().find("adcollector: cannot open a window: no display"), std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("--headless"), std::string::npos) << text.str();
  fs::remove_all(dir);
}

}  // namespace
