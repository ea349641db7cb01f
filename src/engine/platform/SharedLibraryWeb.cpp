// In a page nothing is opened at run time: the sound mixer, the font renderer and the image
// loader are linked into the program, and "opening" one of them finds its functions by name in
// this table, so the engine's callers are the same as on the desktop. The libraries a page
// leaves out (the network client and the digests, which the browser provides; the simulator's
// chart plotter) report that they are not part of it, which their callers already handle.
#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <cstring>

#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

struct Linked {
  const char* library;  // the name the callers ask for, as cmake/Web.cmake sets it
  const char* symbol;
  void* address;
};

#define AC_LINKED(library, fn) {library, #fn, reinterpret_cast<void*>(&fn)}
const Linked kLinked[] = {
    AC_LINKED("SDL2_mixer", Mix_Init), AC_LINKED("SDL2_mixer", Mix_Quit),
    AC_LINKED("SDL2_mixer", Mix_OpenAudio), AC_LINKED("SDL2_mixer", Mix_CloseAudio),
    AC_LINKED("SDL2_mixer", Mix_AllocateChannels), AC_LINKED("SDL2_mixer", Mix_LoadWAV_RW),
    AC_LINKED("SDL2_mixer", Mix_FreeChunk), AC_LINKED("SDL2_mixer", Mix_PlayChannel),
    AC_LINKED("SDL2_mixer", Mix_HaltChannel), AC_LINKED("SDL2_mixer", Mix_Playing),
    AC_LINKED("SDL2_mixer", Mix_Pause), AC_LINKED("SDL2_mixer", Mix_Resume),
    AC_LINKED("SDL2_mixer", Mix_Volume),
    AC_LINKED("SDL2_ttf", TTF_Init), AC_LINKED("SDL2_ttf", TTF_Quit),
    AC_LINKED("SDL2_ttf", TTF_OpenFontIndexRW), AC_LINKED("SDL2_ttf", TTF_CloseFont),
    AC_LINKED("SDL2_ttf", TTF_SetFontStyle), AC_LINKED("SDL2_ttf", TTF_SizeUTF8),
    AC_LINKED("SDL2_ttf", TTF_FontAscent), AC_LINKED("SDL2_ttf", TTF_FontDescent),
    AC_LINKED("SDL2_ttf", TTF_FontLineSkip), AC_LINKED("SDL2_ttf", TTF_RenderUTF8_Blended),
    AC_LINKED("SDL2_image", IMG_Load_RW), AC_LINKED("SDL2_image", IMG_LoadSizedSVG_RW),
    AC_LINKED("SDL2_image", IMG_SavePNG),
};
#undef AC_LINKED

const Linked* LibraryEntry(const std::string& name) {
  for (const auto& l : kLinked)
    if (name == l.library) return &l;
  return nullptr;
}

}  // namespace

SharedLibrary::SharedLibrary(std::string what, std::vector<std::string> names) : what_(std::move(what)) {
  for (const auto& name : names)
    if (const Linked* entry = LibraryEntry(name)) {
      handle_ = const_cast<Linked*>(entry);
      soname_ = name;
      return;
    }
  error_ = what_ + " is not part of the browser build";
}

void* SharedLibrary::Find(const char* symbol) {
  if (!handle_) return nullptr;
  for (const auto& l : kLinked)
    if (soname_ == l.library && std::strcmp(symbol, l.symbol) == 0) return l.address;
  if (error_.empty()) error_ = what_ + " " + soname_ + " has no function " + symbol;
  return nullptr;
}

}  // namespace engine

// Asked of a library handle to learn its folder (for the desktop's driver preloading): a page
// has no folders of libraries.
extern "C" int dlinfo(void*, int, void*) { return -1; }
#endif
