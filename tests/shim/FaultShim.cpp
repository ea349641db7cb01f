// A preload library that makes the file calls of one folder fail on purpose, or cuts the power in
// the middle of them, so tests can show what a failing disk leaves of the saves.
//
// Environment:
//   AC_FAULT_DIR    the folder whose files are watched (the saves folder)
//   AC_FAULT_MODE   "count" (default): only count; "fail": the AC_FAULT_NTH-th watched call of kind
//                   AC_FAULT_OP fails with AC_FAULT_ERRNO; "powercut": at the AC_FAULT_NTH-th watched
//                   call of any kind, the folder is put back to what was on disk (everything not
//                   flushed with fsync is dropped) and the process ends at once with status 99
//   AC_FAULT_OP     open, write, fsync, rename or link (for "fail"; "any" matches every kind)
//   AC_FAULT_NTH    1-based
//   AC_FAULT_ERRNO  ENOSPC, EIO or a number
//   AC_FAULT_REPORT a file that receives, at exit, one line per kind: "<kind> <calls>", and
//                   "fired 1" when the fault was injected
// Watched calls are those on a path directly in the folder, on the folder itself, and on file
// descriptors opened on either.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum Kind { kOpen, kWrite, kFsync, kRename, kLink, kKinds };
const char* const kKindNames[kKinds] = {"open", "write", "fsync", "rename", "link"};

constexpr int kMaxFds = 4096;
constexpr int kMaxFiles = 256;

struct Durable {
  char name[NAME_MAX + 1];
  unsigned long uid;  // which file (inode generation) the name is durably linked to
};
struct Content {
  unsigned long uid;
  char* bytes;
  size_t size;
  bool known;
};
struct InodeUid {
  ino_t ino;
  unsigned long uid;
};

struct State {
  bool ready = false;
  bool active = false;
  char dir[PATH_MAX];
  enum { kCount, kFail, kPowercut } mode = kCount;
  int op = -1;  // -1: any
  long nth = 0;
  int err = EIO;
  const char* report = nullptr;
  long calls[kKinds] = {};
  long total = 0;
  bool fired = false;
  unsigned char fdKind[kMaxFds] = {};  // 1: a file in the folder, 2: the folder
  // The power-cut model: names durably in the folder, and the durable bytes of each file.
  Durable names[kMaxFiles];
  int nameCount = 0;
  Content contents[kMaxFiles];
  int contentCount = 0;
  InodeUid inodes[kMaxFiles];
  int inodeCount = 0;
  unsigned long nextUid = 1;
  int depth = 0;  // inside the shim's own calls
};
State g;

template <class F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

unsigned long UidOf(ino_t ino, bool fresh) {
  for (int i = 0; i < g.inodeCount; ++i)
    if (g.inodes[i].ino == ino) {
      if (fresh) g.inodes[i].uid = g.nextUid++;
      return g.inodes[i].uid;
    }
  if (g.inodeCount == kMaxFiles) return 0;
  g.inodes[g.inodeCount] = {ino, g.nextUid++};
  return g.inodes[g.inodeCount++].uid;
}

Content* ContentOf(unsigned long uid) {
  for (int i = 0; i < g.contentCount; ++i)
    if (g.contents[i].uid == uid) return &g.contents[i];
  if (g.contentCount == kMaxFiles) return nullptr;
  g.contents[g.contentCount] = {uid, nullptr, 0, false};
  return &g.contents[g.contentCount++];
}

// Reads the whole file behind `fd` (or at `path`) into the durable contents of `uid`.
void Capture(int fd, unsigned long uid) {
  Content* c = ContentOf(uid);
  if (!c) return;
  // The file may be open for writing only: read it through a descriptor of its own.
  char self[64];
  snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  int own = int(syscall(SYS_openat, AT_FDCWD, self, O_RDONLY | O_CLOEXEC));
  if (own < 0) return;
  struct stat st;
  if (fstat(own, &st) != 0) {
    close(own);
    return;
  }
  fd = own;
  free(c->bytes);
  c->bytes = static_cast<char*>(malloc(size_t(st.st_size) + 1));
  c->size = 0;
  while (c->size < size_t(st.st_size)) {
    ssize_t n = pread(fd, c->bytes + c->size, size_t(st.st_size) - c->size, off_t(c->size));
    if (n <= 0) break;
    c->size += size_t(n);
  }
  c->known = true;
  close(own);
}

// The folder's names as they are now become the durable ones (what fsync of the folder does).
void SnapshotNames(bool captureContents) {
  g.nameCount = 0;
  DIR* d = opendir(g.dir);
  if (!d) return;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0))) continue;
    char path[PATH_MAX];
    snprintf(path, sizeof path, "%s/%s", g.dir, e->d_name);
    struct stat st;
    if (lstat(path, &st) != 0 || !S_ISREG(st.st_mode) || g.nameCount == kMaxFiles) continue;
    Durable& n = g.names[g.nameCount++];
    snprintf(n.name, sizeof n.name, "%s", e->d_name);
    n.uid = UidOf(st.st_ino, false);
    if (captureContents) {
      int fd = int(syscall(SYS_openat, AT_FDCWD, path, O_RDONLY | O_CLOEXEC));
      if (fd >= 0) {
        Capture(fd, n.uid);
        close(fd);
      }
    }
  }
  closedir(d);
}

// What the disk holds after the power goes: the durable names, each with its durable bytes (a
// file never flushed holds nothing). Then the process is gone.
[[noreturn]] void PowerCut() {
  DIR* d = opendir(g.dir);
  if (d) {
    while (dirent* e = readdir(d)) {
      char path[PATH_MAX];
      snprintf(path, sizeof path, "%s/%s", g.dir, e->d_name);
      struct stat st;
      if (lstat(path, &st) == 0 && S_ISREG(st.st_mode)) unlink(path);
    }
    closedir(d);
  }
  for (int i = 0; i < g.nameCount; ++i) {
    char path[PATH_MAX];
    snprintf(path, sizeof path, "%s/%s", g.dir, g.names[i].name);
    int fd = int(syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd < 0) continue;
    Content* c = ContentOf(g.names[i].uid);
    if (c && c->known && c->size > 0 && syscall(SYS_write, fd, c->bytes, c->size) < 0) {
    }
    syscall(SYS_fsync, fd);
    close(fd);
  }
  _exit(99);
}

void WriteReport() {
  if (!g.report) return;
  FILE* f = fopen(g.report, "w");
  if (!f) return;
  for (int k = 0; k < kKinds; ++k) fprintf(f, "%s %ld\n", kKindNames[k], g.calls[k]);
  fprintf(f, "fired %d\n", g.fired ? 1 : 0);
  fclose(f);
}

void Init() {
  const char* dir = getenv("AC_FAULT_DIR");
  if (!dir || !*dir) return;
  if (!realpath(dir, g.dir)) snprintf(g.dir, sizeof g.dir, "%s", dir);
  const char* mode = getenv("AC_FAULT_MODE");
  if (mode && strcmp(mode, "fail") == 0) g.mode = State::kFail;
  if (mode && strcmp(mode, "powercut") == 0) g.mode = State::kPowercut;
  if (const char* op = getenv("AC_FAULT_OP"))
    for (int k = 0; k < kKinds; ++k)
      if (strcmp(op, kKindNames[k]) == 0) g.op = k;
  if (const char* nth = getenv("AC_FAULT_NTH")) g.nth = strtol(nth, nullptr, 10);
  if (const char* err = getenv("AC_FAULT_ERRNO")) {
    if (strcmp(err, "ENOSPC") == 0)
      g.err = ENOSPC;
    else if (strcmp(err, "EIO") == 0)
      g.err = EIO;
    else
      g.err = int(strtol(err, nullptr, 10));
  }
  g.report = getenv("AC_FAULT_REPORT");
  g.active = true;
  if (g.mode == State::kPowercut) SnapshotNames(true);
  g.ready = true;
  atexit(WriteReport);
}

// Set up once the state above is (a constructor attribute could run before it is initialised).
struct Starter {
  Starter() { Init(); }
} g_starter;

// Whether `path` is the folder (2) or a file directly in it (1); 0 otherwise.
int Watched(int dirfd, const char* path) {
  if (!g.ready || !g.active || g.depth > 0 || !path) return 0;
  char full[PATH_MAX];
  if (path[0] == '/') {
    snprintf(full, sizeof full, "%s", path);
  } else {
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
      if (!getcwd(base, sizeof base)) return 0;
    } else {
      char link[64];
      snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
      ssize_t n = readlink(link, base, sizeof base - 1);
      if (n < 0) return 0;
      base[n] = 0;
    }
    snprintf(full, sizeof full, "%s/%s", base, path);
  }
  char resolved[PATH_MAX];
  if (realpath(full, resolved) && strcmp(resolved, g.dir) == 0) return 2;
  char parent[PATH_MAX];
  snprintf(parent, sizeof parent, "%s", full);
  char* slash = strrchr(parent, '/');
  if (!slash) return 0;
  *slash = 0;
  if (!realpath(parent[0] ? parent : "/", resolved)) return 0;
  return strcmp(resolved, g.dir) == 0 ? 1 : 0;
}

bool WatchedFd(int fd) {
  return g.ready && g.active && g.depth == 0 && fd >= 0 && fd < kMaxFds && g.fdKind[fd];
}

// Counts a watched call; true when this one is to fail (errno set). A power cut never returns.
bool Hit(Kind kind) {
  ++g.calls[kind];
  ++g.total;
  if (g.fired || g.nth <= 0) return false;
  if (g.mode == State::kPowercut) {
    if (g.total == g.nth) {
      g.fired = true;
      WriteReport();
      PowerCut();
    }
    return false;
  }
  if (g.mode != State::kFail) return false;
  long count = g.op < 0 ? g.total : (g.op == kind ? g.calls[kind] : 0);
  if ((g.op < 0 || g.op == kind) && count == g.nth) {
    g.fired = true;
    errno = g.err;
    return true;
  }
  return false;
}

int OpenCommon(int dirfd, const char* path, int flags, mode_t mode, bool at) {
  int watched = Watched(dirfd, path);
  bool creates = false;
  if (watched == 1 && (flags & O_CREAT)) {
    struct stat st;
    creates = fstatat(dirfd, path, &st, 0) != 0;
  }
  if (watched && Hit(kOpen)) return -1;
  ++g.depth;
  int fd = at ? Real<int (*)(int, const char*, int, ...)>("openat")(dirfd, path, flags, mode)
              : Real<int (*)(const char*, int, ...)>("open")(path, flags, mode);
  --g.depth;
  if (fd >= 0 && fd < kMaxFds) {
    g.fdKind[fd] = (unsigned char)watched;
    if (watched == 1 && creates) {
      struct stat st;
      if (fstat(fd, &st) == 0) UidOf(st.st_ino, true);
    }
  }
  return fd;
}

mode_t ModeArg(int flags, va_list ap) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(ap, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = ModeArg(flags, ap);
  va_end(ap);
  return OpenCommon(AT_FDCWD, path, flags, mode, false);
}
int open64(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = ModeArg(flags, ap);
  va_end(ap);
  return OpenCommon(AT_FDCWD, path, flags, mode, false);
}
int openat(int dirfd, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = ModeArg(flags, ap);
  va_end(ap);
  return OpenCommon(dirfd, path, flags, mode, true);
}
int openat64(int dirfd, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = ModeArg(flags, ap);
  va_end(ap);
  return OpenCommon(dirfd, path, flags, mode, true);
}

int close(int fd) {
  if (fd >= 0 && fd < kMaxFds) g.fdKind[fd] = 0;
  return Real<int (*)(int)>("close")(fd);
}

ssize_t write(int fd, const void* buf, size_t n) {
  if (WatchedFd(fd) && Hit(kWrite)) return -1;
  return Real<ssize_t (*)(int, const void*, size_t)>("write")(fd, buf, n);
}

static int SyncCommon(int fd, const char* name) {
  bool watched = WatchedFd(fd);
  if (watched && Hit(kFsync)) return -1;
  int rc = Real<int (*)(int)>(name)(fd);
  if (rc == 0 && watched && g.mode == State::kPowercut) {
    if (g.fdKind[fd] == 2) {
      SnapshotNames(false);
    } else {
      struct stat st;
      if (fstat(fd, &st) == 0) Capture(fd, UidOf(st.st_ino, false));
    }
  }
  return rc;
}
int fsync(int fd) { return SyncCommon(fd, "fsync"); }
int fdatasync(int fd) { return SyncCommon(fd, "fdatasync"); }

int rename(const char* from, const char* to) {
  if ((Watched(AT_FDCWD, from) || Watched(AT_FDCWD, to)) && Hit(kRename)) return -1;
  return Real<int (*)(const char*, const char*)>("rename")(from, to);
}
int renameat(int fromfd, const char* from, int tofd, const char* to) {
  if ((Watched(fromfd, from) || Watched(tofd, to)) && Hit(kRename)) return -1;
  return Real<int (*)(int, const char*, int, const char*)>("renameat")(fromfd, from, tofd, to);
}
int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned flags) {
  if ((Watched(fromfd, from) || Watched(tofd, to)) && Hit(kRename)) return -1;
  return Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fromfd, from, tofd, to,
                                                                                  flags);
}

int link(const char* from, const char* to) {
  if ((Watched(AT_FDCWD, from) || Watched(AT_FDCWD, to)) && Hit(kLink)) return -1;
  return Real<int (*)(const char*, const char*)>("link")(from, to);
}
int linkat(int fromfd, const char* from, int tofd, const char* to, int flags) {
  if ((Watched(fromfd, from) || Watched(tofd, to)) && Hit(kLink)) return -1;
  return Real<int (*)(int, const char*, int, const char*, int)>("linkat")(fromfd, from, tofd, to, flags);
}

}  // extern "C"
