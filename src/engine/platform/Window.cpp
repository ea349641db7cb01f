/*
 * Opens the desktop window and joins its parts: SDL supplies events and sizes, a translator turns
 * them into engine input, and a renderer draws the logical screen. Window::Open starts SDL video,
 * picks a size, creates the window and renderer, then hands both to an SdlWindow, whose destructor
 * releases them. After that PollEvents carries input, and each size change refreshes the mapping
 * shared by pointer and text-field coordinates. The free text-input functions reach the open
 * window through one global pointer.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/TextInput.h"
#include "engine/platform/WindowSize.h"
#include "engine/render/ImageIO.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

class SdlWindow;
SdlWindow* g_window = nullptr;  // the open window, for the text-input functions

class SdlWindow : public Window {
 public:
  // Takes over the SDL window and the caller's hold on the video subsystem; the destructor gives
  // both back. The mapping is set here so coordinates convert correctly before the first
  // PollEvents.
  SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer, Vec2i logical)
      : window_(window), renderer_(std::move(renderer)), logical_(logical) {
    g_window = this;
    UpdateMapping();
  }
  ~SdlWindow() override {
    // A newer window may have taken the pointer over, so it is cleared only when it still names
    // this one.
    if (g_window == this) g_window = nullptr;
    SDL_StopTextInput();
    // The renderer draws into the window, so it has to go first, and the video subsystem last.
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Renderer& renderer() override { return *renderer_; }

  void PollEvents(Input& input) override {
    UpdateMapping();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      // Events queued behind a resize are in the new window's coordinates, so the mapping changes
      // before they are translated.
      if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateMapping();
      translator_.Translate(ev, input);
      // SDL hands over the heap text of an extended composition; it is freed only once Translate
      // has read it.
      if (ev.type == SDL_TEXTEDITING_EXT) SDL_free(ev.editExt.text);
    }
  }

  // Renderer and translator must get the same size, or pointer positions would drift from what is
  // drawn. A size that is not positive is ignored.
  void SetLogicalSize(Vec2i size) override {
    if (size.x <= 0 || size.y <= 0) return;
    logical_ = size;
    renderer_->SetLogicalSize(size);
    UpdateMapping();
  }

  // May be called again while text input is active: the rectangle moves and the input session
  // carries on.
  void StartText(const Rect& logicalRect) {
    Rect w = translator_.LogicalToWindow(logicalRect);
    SDL_Rect r{int(w.x), int(w.y), int(w.w), int(w.h)};
    SDL_SetTextInputRect(&r);
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
  }

 private:
  void UpdateMapping() {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // When the output size cannot be read, one pixel per window unit is assumed.
    if (SDL_GetRendererOutputSize(renderer_->sdl(), &ow, &oh) != 0) ow = ww, oh = wh;
    translator_.SetMapping({ww, wh}, {ow, oh}, logical_);
  }

  SDL_Window* window_;
  std::unique_ptr<SdlRenderer> renderer_;
  Vec2i logical_;
  EventTranslator translator_;
};

}  // namespace

namespace {
// The window's icon from an image file; a missing or unreadable one is only a warning.
void SetIcon(SDL_Window* window, const std::filesystem::path& file) {
  if (file.empty()) return;
  std::string bytes, error;
  PixelBuffer px;
  bool ok = ReadFileBytes(file, bytes);
  if (ok)
    ok = file.extension() == ".svg" ? RasteriseSvg(bytes, {128, 128}, px, &error)
                                    : DecodeImage(bytes, px, &error);
  // The surface borrows the pixels of `px`, which must outlive it; a row is width * 4 bytes, four
  // per RGBA pixel. SDL keeps its own copy of the icon, so both can go when this returns.
  SDL_Surface* surface = ok ? SDL_CreateRGBSurfaceWithFormatFrom(px.rgba.data(), px.width, px.height, 32,
                                                                 px.width * 4, SDL_PIXELFORMAT_RGBA32)
                            : nullptr;
  if (!surface) {
    Log::Warning("window icon " + file.string() + " cannot be read" + (error.empty() ? "" : ": " + error));
    return;
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// The default window on the first display, scaled as its desktop scales things. Where windows
// are measured in points (Wayland, macOS) the system scales them itself and the renderer's
// output is already in pixels, so only X11 is scaled here.
Vec2i SizeForDisplay(Vec2i logical, const std::string& driver) {
  float scale = 1;
  if (driver == "x11") {
    const char* gdk = std::getenv("GDK_SCALE");
    const char* gdkDpi = std::getenv("GDK_DPI_SCALE");
    float ddpi = 0;
    // A failed query leaves 0, which DisplayScale treats as not said.
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0) ddpi = 0;
    scale = DisplayScale(gdk ? gdk : "", gdkDpi ? gdkDpi : "", ddpi);
  }
  SDL_Rect usable{};
  // Stays 0 by 0 when the bounds are unknown, and DefaultWindowSize then skips the shrinking.
  Vec2i desk{0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) desk = {usable.w, usable.h};
  Vec2i size = DefaultWindowSize(logical, scale, desk);
  char line[96];
  std::snprintf(line, sizeof line, "window %dx%d for a display scale of %.2f", size.x, size.y, double(scale));
  Log::Debug(line);
  return size;
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto fail = [error](const std::string& why) {
    Log::Error("cannot open the window: " + why);
    if (error) *error = why;
    return nullptr;
  };
  // Compositions longer than SDL's fixed event buffer (about ten Chinese characters) arrive whole.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  // SDL counts these starts, so each later failure path has to undo this one with
  // SDL_QuitSubSystem.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail(std::string("no display to show it on (") + SDL_GetError() + ")");
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string drv = driver ? driver : "";
  if (drv == "offscreen" || drv == "dummy") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no display to show it on (SDL would draw into its invisible \"" + drv + "\" driver)");
  }
  Vec2i size = options.windowSize;
  // One missing dimension is enough to take the whole size from the display.
  if (size.x <= 0 || size.y <= 0) size = SizeForDisplay(options.logicalSize, drv);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size.x, size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    // The message is copied before the shutdown, which may overwrite SDL's error text.
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(why);
  }
  // An eighth of the default 1080 by 1920 screen each way, so the smallest window keeps that
  // shape.
  SDL_SetWindowMinimumSize(window, 135, 240);
  SetIcon(window, options.icon);
  auto renderer = SdlRenderer::ForWindow(window, options.logicalSize, options.vsync);
  if (!renderer) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no renderer for it");
  }
  // SDL starts text input with the video; the IME should appear only for a focused field.
  SDL_StopTextInput();
  Log::Debug("window open: " + renderer->name() + ", titled \"" + options.title + "\" on " + drv);
  return std::make_unique<SdlWindow>(window, std::move(renderer), options.logicalSize);
}

void StartTextInput(const Rect& screenRect) {
  if (g_window) g_window->StartText(screenRect);
}

void StopTextInput() {
  if (g_window && SDL_IsTextInputActive()) SDL_StopTextInput();
}

bool TextInputActive() { return g_window && SDL_IsTextInputActive(); }

}  // namespace engine
