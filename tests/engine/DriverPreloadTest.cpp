/*
 * Gives the preload code made-up environments and checks two decisions: whether the window will
 * use Mesa, and which driver file belongs to it. With() wraps a map as the environment lookup, so
 * the two tables do not depend on the real variables. The last test runs a real preload and waits
 * for its report.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/platform/DriverPreload.h"

namespace engine {
namespace {

DriverPreloadContext With(std::map<std::string, std::string> vars, bool otherVendor = false) {
  auto shared = std::make_shared<std::map<std::string, std::string>>(std::move(vars));
  // Returns null for an unset name and a pointer for a set one, even an empty one, as getenv does.
  // Copies of the function share the map, so the returned pointers stay valid as long as one copy
  // lives.
  return {[shared](const char* name) -> const char* {
            auto it = shared->find(name);
            return it == shared->end() ? nullptr : it->second.c_str();
          },
          otherVendor};
}

TEST(DriverPreload, LoadsMesaAheadOnlyWhereTheWindowWillUseIt) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    bool otherVendor;
    bool mesa;
  };
  // A display has to be named and not empty. After that a single sign against Mesa is enough: a
  // software renderer, an offscreen video driver, or another vendor, whether named or already
  // running.
  const Case cases[] = {
      {"an X display", {{"DISPLAY", ":0"}}, false, true},
      {"a Wayland display", {{"WAYLAND_DISPLAY", "wayland-0"}}, false, true},
      {"no display at all", {}, false, false},
      {"an empty DISPLAY", {{"DISPLAY", ""}}, false, false},
      {"SDL told to draw in software", {{"DISPLAY", ":0"}, {"SDL_RENDER_DRIVER", "software"}}, false, false},
      {"SDL told to use OpenGL", {{"DISPLAY", ":0"}, {"SDL_RENDER_DRIVER", "opengl"}}, false, true},
      {"SDL's invisible video driver", {{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "offscreen"}}, false, false},
      {"another GL vendor named", {{"DISPLAY", ":0"}, {"__GLX_VENDOR_LIBRARY_NAME", "nvidia"}}, false, false},
      {"Mesa named", {{"DISPLAY", ":0"}, {"__GLX_VENDOR_LIBRARY_NAME", "mesa"}}, false, true},
      {"another vendor's driver running", {{"DISPLAY", ":0"}}, true, false},
  };
  for (const auto& c : cases) EXPECT_EQ(WillUseMesa(With(c.env, c.otherVendor)), c.mesa) << c.what;
}

TEST(DriverPreload, FindsTheDriverWhereMesaLooksForIt) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    std::string libDir;
    std::string file;
  };
  // Only the first folder of the colon-separated list is taken, and it goes ahead of the library's
  // folder. With neither known the result is empty, not a bare "/dri/swrast_dri.so".
  const Case cases[] = {
      {"beside the GL library",
       {},
       "/usr/lib/x86_64-linux-gnu",
       "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"},
      {"the first folder of the driver path",
       {{"LIBGL_DRIVERS_PATH", "/opt/mesa/dri:/usr/lib/dri"}},
       "/usr/lib/x86_64-linux-gnu",
       "/opt/mesa/dri/swrast_dri.so"},
      {"an empty driver path falls back",
       {{"LIBGL_DRIVERS_PATH", ""}},
       "/usr/lib",
       "/usr/lib/dri/swrast_dri.so"},
      {"nothing known", {}, "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MesaDriverFile(With(c.env), c.libDir), c.file) << c.what;
}

// Loading ahead is only ever a help: with nothing to load it ends and says so, and the picture
// decoder it opens is the one every decode then uses.
TEST(DriverPreload, EndsAndReportsWhatItLoaded) {
  DriverPreload preload(false);
  std::string report = preload.Wait();
  EXPECT_NE(report.find("picture decoder"), std::string::npos) << report;
  // A second Wait returns the same text, so callers may ask again.
  EXPECT_EQ(preload.Wait(), report);
}

}  // namespace
}  // namespace engine
