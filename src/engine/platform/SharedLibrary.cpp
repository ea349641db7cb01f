// The browser build has no libraries to open: its table of linked functions is SharedLibraryWeb.cpp.
#ifndef __EMSCRIPTEN__
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(std::string what, std::vector<std::string> names) : what_(std::move(what)) {
  std::string tried;
  for (const auto& name : names) {
    // Local: its symbols stay out of the program's global search, which is what made linking it
    // slow; lazy: only the functions called are ever bound.
    handle_ = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle_) {
      soname_ = name;
      return;
    }
    const char* why = dlerror();
    tried += (tried.empty() ? "" : "; ") + std::string(why ? why : name + " not found");
  }
  error_ = what_ + " cannot be opened (" + (tried.empty() ? "no library named" : tried) + ")";
}

void* SharedLibrary::Find(const char* symbol) {
  if (!handle_) return nullptr;
  dlerror();
  void* p = dlsym(handle_, symbol);
  if (!p && error_.empty()) error_ = what_ + " " + soname_ + " has no function " + symbol;
  return p;
}

}  // namespace engine
#endif
