/*
 * Replaces files so that a reader finds either the old content or the new, never a half-written
 * mix. WriteFileAtomic writes a temporary file beside the target, flushes it, optionally keeps the
 * old file as a backup, renames the new one over it and flushes the folder. That order matters: a
 * rename before the flush could leave an empty or partial file after a power cut. Failures come
 * back as a message and an errno value, and a test can make one chosen step fail.
 */
#include "engine/prefs/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/BoundedFile.h"
#include "engine/Log.h"

namespace engine {
namespace {

std::atomic<AtomicWriteFault> g_fault{AtomicWriteFault::None};
// Together with the process id this keeps temporary names apart between threads and processes.
std::atomic<unsigned> g_tempCounter{0};

std::string Reason(int err) { return std::strerror(err); }

// A write may take only part of the bytes or be interrupted by a signal, so it repeats until
// nothing is left. On failure errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= size_t(n);
  }
  return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
  // Closing may change errno, and the caller reports the reason from it.
  int err = errno;
  ::close(fd);
  errno = err;
  return ok;
}

// Copies `from` to `to` through a temporary file, so the backup itself is never half written.
bool CopyDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  auto bytes = ReadFileBytes(from);
  if (!bytes) return false;
  auto tmp = to;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, *bytes) && ::fsync(fd) == 0;
  // Close comes first in the condition so the descriptor is released even after a failed write.
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(tmp.c_str(), to.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

}  // namespace

void SetAtomicWriteFaultForTesting(AtomicWriteFault fault) { g_fault = fault; }

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* error) {
  return ReadBoundedFile(path, read_limit::kAsset, error);
}

// Tries a hard link first, which costs no copying: both names then share the same data. The backup
// keeps the old content because WriteFileAtomic replaces the original by rename and does not write
// into it. Where links are not possible, the bytes are copied.
bool ReplaceWithCopy(const std::filesystem::path& from, const std::filesystem::path& to, int* errorCode) {
  std::filesystem::path tmp = to;
  tmp += ".tmp";
  ::unlink(tmp.c_str());
  if (::link(from.c_str(), tmp.c_str()) == 0) {
    if (::rename(tmp.c_str(), to.c_str()) == 0) return true;
    if (errorCode) *errorCode = errno;
    ::unlink(tmp.c_str());
    return false;
  }
  // Clears the failed link's error, so that it is not reported as the copy's; a copy that fails
  // without setting errno is reported as EIO.
  errno = 0;
  if (CopyDurably(from, to)) return true;
  if (errorCode) *errorCode = errno ? errno : EIO;
  return false;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, bool keepBackup,
                     std::string* error, int* errorCode) {
  // Taking the fault also resets it, so it hits one write and the next runs normally.
  AtomicWriteFault fault = g_fault.exchange(AtomicWriteFault::None);
  int lastErrno = 0;
  auto fail = [&](const std::string& why) {
    std::string text = "cannot write " + path.string() + ": " + why;
    Log::Error(text);
    if (error) *error = text;
    if (errorCode) *errorCode = lastErrno ? lastErrno : EIO;
    return false;
  };

  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    lastErrno = ec.value();
    return fail("cannot create folder " + folder.string() + ": " + ec.message());
  }

  // The temporary file shares the target's folder because a rename cannot cross file systems. For
  // "save.db" the name is like ".save.db.tmp-4120-0", and O_EXCL refuses one that already exists.
  std::filesystem::path tmp = folder / (std::string(".") + path.filename().string() + ".tmp-" +
                                        std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++));
  int fd = fault == AtomicWriteFault::Open
               ? -1
               : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  lastErrno = fd < 0 && fault != AtomicWriteFault::Open ? errno : 0;
  if (fd < 0)
    return fail("cannot create temporary file " + tmp.string() + ": " +
                (fault == AtomicWriteFault::Open ? std::string("simulated failure") : Reason(errno)));
  // For failures while the descriptor is open: the cause is noted before close and unlink can
  // change errno, and the target stays untouched.
  auto abandon = [&](const std::string& why) {
    if (!lastErrno) lastErrno = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail(why);
  };

  if (fault == AtomicWriteFault::MidWrite) {
    // Half the bytes really reach the temporary file, 2 of 5 for instance, as on a disk that fills
    // up.
    WriteAll(fd, bytes.substr(0, bytes.size() / 2));
    lastErrno = ENOSPC;
    return abandon("simulated failure: no space left on device");
  }
  if (!WriteAll(fd, bytes)) {
    lastErrno = errno;
    return abandon("write failed: " + Reason(lastErrno));
  }
  if (fault == AtomicWriteFault::Sync) {
    lastErrno = EIO;
    return abandon("simulated failure: flushing to disk failed");
  }
  if (::fsync(fd) != 0) {
    lastErrno = errno;
    return abandon("flushing to disk failed: " + Reason(lastErrno));
  }
  if (::close(fd) != 0) {
    lastErrno = errno;
    ::unlink(tmp.c_str());
    return fail("closing the temporary file failed: " + Reason(errno));
  }
  // The temporary file is left behind on purpose, as a real crash would leave it.
  if (fault == AtomicWriteFault::CrashBeforeRename) return fail("simulated crash before the rename");

  if (keepBackup && std::filesystem::exists(path, ec)) {
    // The old file stays in place while its backup is made, so there is always a good copy.
    std::filesystem::path bak = path;
    bak += ".bak";
    // A failed backup is only a warning; saving the new content matters more.
    if (!ReplaceWithCopy(path, bak))
      Log::Warning("cannot keep a backup of " + path.string() + " as " + bak.string());
  }

  int renameErr =
      fault == AtomicWriteFault::Rename ? EIO : (::rename(tmp.c_str(), path.c_str()) == 0 ? 0 : errno);
  if (renameErr != 0) {
    lastErrno = renameErr;
    ::unlink(tmp.c_str());
    return fail("cannot replace the file: " +
                (fault == AtomicWriteFault::Rename ? std::string("simulated failure") : Reason(renameErr)));
  }
  // The new file is in place, but until its folder entry is on disk a power cut may bring back the
  // old one: said as a failure, so the caller tries again.
  if (!SyncFolder(folder)) {
    // The new content already stands under `path` here, so a retry simply writes it again.
    lastErrno = errno;
    return fail("cannot flush folder " + folder.string() + " to disk: " + Reason(lastErrno));
  }
  return true;
}

// Only picks a free name; moving the damaged file there is up to the caller. A second file within
// the same second gets "-2", the next "-3".
std::filesystem::path DamagedName(const std::filesystem::path& path) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path base = path;
  base += std::string(".damaged-") + stamp;
  std::filesystem::path target = base;
  std::error_code ec;
  // If the check itself fails, exists returns false and the current name is taken, so an
  // unreadable folder cannot loop forever.
  for (int n = 2; std::filesystem::exists(target, ec); ++n) {
    target = base;
    target += "-" + std::to_string(n);
  }
  return target;
}

}  // namespace engine
