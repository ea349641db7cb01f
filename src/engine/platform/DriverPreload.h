#pragma once
// Loads the libraries a window is about to need on a thread of its own, while the main thread
// parses the command line, opens the data folder and asks the display server for a window.
//
// Opening a window with OpenGL spends most of its time in the dynamic loader: Mesa's driver is
// one 25 MB library (every DRI driver name is a link to the same file) that pulls in LLVM, and
// mapping and relocating the two takes about 30 ms, all of it before the first frame. When the
// same file is already loaded, the driver's own dlopen only counts a reference, so loading it
// early moves that time off the path to the first frame. The picture decoder goes first: the
// window's icon needs it.
//
// The loader lets one thread at a time open a library or look up a symbol. SDL binds D-Bus as
// its event subsystem starts, so that is started first, on the calling thread, and its lookups
// are not held up for the length of the driver's load; the window's video adds its own hold on
// the subsystem later.
//
// Nothing here is required: a library that does not load is left to the code that needs it,
// which reports it then. Handles stay open for the process's life, as the driver's do.
#include <functional>
#include <string>
#include <thread>

namespace engine {

// What decides whether Mesa's driver is worth loading ahead: the environment (as getenv) and
// whether another vendor's driver runs the display (NVIDIA's leaves /proc/driver/nvidia).
struct DriverPreloadContext {
  std::function<const char*(const char*)> env;
  bool otherVendorDriver = false;
};

// True when the window's GL will most likely be Mesa's: a display is there, the renderer is not
// forced to SDL's software one and no other GL vendor is named or running.
bool WillUseMesa(const DriverPreloadContext& context);

// The file Mesa loads its driver from: the first folder of LIBGL_DRIVERS_PATH, else `libDir`'s
// "dri" folder (where Mesa's loader looks by default), with the software rasteriser's name,
// which on a current Mesa names the one file every driver shares. Empty when neither is known.
std::string MesaDriverFile(const DriverPreloadContext& context, const std::string& libDir);

class DriverPreload {
 public:
  // Starts loading on a thread; `withGl` adds the GL libraries and Mesa's driver.
  explicit DriverPreload(bool withGl);
  // Waits for the thread, as Wait does.
  ~DriverPreload();
  DriverPreload(const DriverPreload&) = delete;
  DriverPreload& operator=(const DriverPreload&) = delete;

  // Waits for the loading to end and returns one line of what it did, for the log.
  std::string Wait();

  // The decision for this process, from its environment.
  static bool WillUseMesaHere();

 private:
  std::thread thread_;
  std::string report_;
  bool events_ = false;  // the event subsystem started here, released at the end
};

}  // namespace engine
