/*
 * Guesses from the environment whether Mesa will draw the window, and opens the libraries it would
 * need on a worker thread. The constructor starts the event subsystem and then the thread; the
 * thread opens the image library, libGL, Mesa's vendor library and last the driver, whose folder
 * is worked out from where the vendor library was found. The outcome ends up in report_, which
 * Wait returns after joining.
 */
#include "engine/platform/DriverPreload.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <link.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/render/ImageIO.h"

namespace engine {

namespace {

bool Set(const char* value) { return value && *value; }

bool Is(const char* value, std::string_view want) { return value && want == value; }

// This process's environment, as the decisions below read it.
const char* ProcessEnv(const char* name) { return std::getenv(name); }

// The folder a loaded library was found in, or empty.
std::string FolderOf(void* handle) {
  // The dynamic loader's own record of the library holds the path it was loaded from, which a
  // plain dlopen by name does not tell.
  struct link_map* map = nullptr;
  if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name || !*map->l_name)
    return {};
  return std::filesystem::path(map->l_name).parent_path().string();
}

}  // namespace

bool WillUseMesa(const DriverPreloadContext& c) {
  auto env = [&](const char* name) { return c.env ? c.env(name) : nullptr; };
  // An empty variable counts as unset, here and in the tests below.
  if (!Set(env("DISPLAY")) && !Set(env("WAYLAND_DISPLAY"))) return false;
  // SDL would draw without GL, or not in a real window at all.
  const char* render = env("SDL_RENDER_DRIVER");
  // An unset renderer passes, as SDL is then free to choose GL.
  if (Set(render) && !Is(render, "opengl") && !Is(render, "opengles2") && !Is(render, "opengles"))
    return false;
  const char* video = env("SDL_VIDEODRIVER");
  if (Is(video, "offscreen") || Is(video, "dummy")) return false;
  const char* vendor = env("__GLX_VENDOR_LIBRARY_NAME");
  if (Set(vendor) && !Is(vendor, "mesa")) return false;
  return !c.otherVendorDriver;
}

std::string MesaDriverFile(const DriverPreloadContext& c, const std::string& libDir) {
  std::string folder;
  if (const char* paths = c.env ? c.env("LIBGL_DRIVERS_PATH") : nullptr; Set(paths)) {
    // "/a:/b" gives "/a"; without a colon the whole text is the folder.
    std::string_view all(paths);
    folder = std::string(all.substr(0, all.find(':')));
  } else if (!libDir.empty()) {
    folder = (std::filesystem::path(libDir) / "dri").string();
  }
  if (folder.empty()) return {};
  return (std::filesystem::path(folder) / "swrast_dri.so").string();
}

bool DriverPreload::WillUseMesaHere() {
  std::error_code ec;
  // The error_code overload makes a failed check read as false instead of throwing.
  DriverPreloadContext c{ProcessEnv, std::filesystem::exists("/proc/driver/nvidia", ec)};
  return WillUseMesa(c);
}

DriverPreload::DriverPreload(bool withGl) {
  if (withGl) events_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  // Without a thread to be had (a page that is not cross-origin isolated) nothing is loaded ahead.
  try {
    // The thread writes report_ through this without a lock, so the object must stay in place and
    // report_ may be read only after the join.
    thread_ = std::thread([this, withGl] {
      using Clock = std::chrono::steady_clock;
      auto start = Clock::now();
      std::string done;
      if (OpenImageLibrary()) done = "the picture decoder";
      if (withGl) {
        // libGL is what SDL asks for; its Mesa vendor library knows where the driver lives.
        void* gl = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
        void* glx = gl ? dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL) : nullptr;
        // When the vendor library did not load, the folder is empty and only LIBGL_DRIVERS_PATH
        // can still name a driver.
        std::string file = MesaDriverFile({ProcessEnv}, FolderOf(glx));
        std::error_code ec;
        void* driver = !file.empty() && std::filesystem::is_regular_file(file, ec)
                           ? dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL)
                           : nullptr;
        if (gl && glx) done += done.empty() ? "GL" : ", GL";
        if (driver) done += ", the GL driver " + file;
      }
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      report_ = done.empty() ? "nothing loaded ahead of the window"
                             : fmt::format("loaded ahead of the window in {:.1f} ms: {}", ms, done);
    });
  } catch (const std::system_error&) {
    report_ = "nothing loaded ahead of the window (no thread for it)";
  }
}

std::string DriverPreload::Wait() {
  // A second call, such as the destructor's after an explicit Wait, finds nothing to join and
  // returns the same line.
  if (thread_.joinable()) thread_.join();
  return report_;
}

DriverPreload::~DriverPreload() {
  // Joins first, since destroying a thread that is still joinable ends the program.
  Wait();
  if (events_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace engine
