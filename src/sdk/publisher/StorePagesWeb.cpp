// A page starts no programs, so the store page's opener is told so by the spawn itself and
// reports the page unopened as it does when no browser is installed on a desktop.
#ifdef __EMSCRIPTEN__
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
  return ENOSYS;
}
#endif
