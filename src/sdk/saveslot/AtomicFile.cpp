/*
 * Writes and reads whole files with direct POSIX calls. Helpers report failure by returning false
 * and, where a message is wanted, turn errno into text at the point of failure. In WriteFileAtomic
 * the order of steps carries the guarantee: until the last rename the target's name still leads to
 * the old content, so a failure before it needs no more than removing the temporary file.
 */
#include "sdk/saveslot/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace saveslot {
namespace {

// Reads errno, so it must be called before a cleanup call such as unlink can change it.
std::string Errno(const char* what, const std::filesystem::path& p) {
  return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    // write may take fewer bytes than asked: if 60 of 100 are accepted, the loop goes on with the
    // remaining 40.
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
  // An empty folder means the target has no directory part and lies in the current directory.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Writes a complete, flushed file at `path` (replacing whatever was there).
bool WriteFlushed(const std::filesystem::path& path, std::string_view data, std::string* error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (error) *error = Errno("cannot create", path);
    return false;
  }
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  if (!ok && error) *error = Errno("cannot write", path);
  // close can still report a write error; it is looked at only if no earlier step failed, so the
  // first message is kept.
  if (::close(fd) != 0 && ok) {
    ok = false;
    if (error) *error = Errno("cannot close", path);
  }
  return ok;
}

// Makes `backup` a copy of `current` without ever leaving `backup` half written.
bool KeepBackup(const std::filesystem::path& current, const std::filesystem::path& backup, std::string* error) {
  std::filesystem::path staging = backup;
  staging += ".tmp";
  ::unlink(staging.c_str());
  // The link gives the old content a second name without copying it. When the new file is later
  // renamed over the target, that content lives on under the backup's name.
  if (::link(current.c_str(), staging.c_str()) != 0) {
    // No hard links on this file system: copy instead.
    std::string data;
    if (!ReadWholeFile(current, data) || !WriteFlushed(staging, data, error)) {
      if (error && error->empty()) *error = Errno("cannot copy", current);
      ::unlink(staging.c_str());
      return false;
    }
  }
  if (::rename(staging.c_str(), backup.c_str()) != 0) {
    if (error) *error = Errno("cannot rename", staging);
    ::unlink(staging.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& target, std::string_view data, const std::filesystem::path* backup,
                     std::string* error) {
  std::filesystem::path folder = target.parent_path();
  std::error_code ec;
  // A failure here is not reported by itself; it shows when the temporary file cannot be created.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);

  std::filesystem::path temp = target;
  temp += ".tmp";
  if (!WriteFlushed(temp, data, error)) {
    ::unlink(temp.c_str());
    return false;
  }
  struct stat st {};
  // On a first write there is no target and so nothing to keep. The backup is replaced after the
  // new data is on disk, so a failed write leaves the previous backup alone.
  if (backup && ::stat(target.c_str(), &st) == 0 && !KeepBackup(target, *backup, error)) {
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    if (error) *error = Errno("cannot rename", temp);
    ::unlink(temp.c_str());
    return false;
  }
  if (!SyncFolder(folder)) {
    // The new file is in place; only its durability across a power cut is in doubt.
    if (error) *error = Errno("cannot flush folder", folder);
    return false;
  }
  return true;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string data;
  char buf[65536];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    data.append(buf, size_t(n));
  }
  ::close(fd);
  // out is assigned at the very end, so a failed read leaves the caller's string untouched.
  out = std::move(data);
  return true;
}

}  // namespace saveslot
