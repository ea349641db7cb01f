#include "engine/app/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>

namespace engine::data_folder {
namespace {

std::mutex g_mutex;

constexpr std::string_view kMarkText = "Ad Collector made this folder for its data; --fresh may empty it.\n";
constexpr std::string_view kProbePrefix = ".write-check-";
std::map<std::filesystem::path, std::weak_ptr<Lock>>& Held() {
  static std::map<std::filesystem::path, std::weak_ptr<Lock>> held;
  return held;
}

std::filesystem::path Canonical(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
  return ec ? folder : p;
}

bool Probe(const std::filesystem::path& folder, std::string& error) {
  std::filesystem::path probe = folder / (std::string(kProbePrefix) + std::to_string(::getpid()));
  auto fail = [&](const char* step) {
    error = "cannot write to the data folder " + folder.string() + " (" + step + ": " + std::strerror(errno) +
            ")";
    return false;
  };
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail("creating a file");
  // A few blocks' worth, so a full disk shows itself here rather than at the first save.
  static const std::string block(16 * 1024, 'x');
  const char* step = nullptr;
  for (size_t done = 0; !step && done < block.size();) {
    ssize_t n = ::write(fd, block.data() + done, block.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      step = "writing";
    } else {
      done += size_t(n);
    }
  }
  if (!step && ::fsync(fd) != 0) step = "flushing to disk";
  int err = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  errno = err;
  return step ? fail(step) : true;
}

}  // namespace

Lock::~Lock() {
  std::lock_guard guard(g_mutex);
  if (auto it = Held().find(folder_); it != Held().end() && it->second.expired()) Held().erase(it);
  ::close(fd_);  // closing the file releases the flock
}

std::shared_ptr<Lock> Lock::Acquire(const std::filesystem::path& folder, std::string& error) {
  std::filesystem::path key = Canonical(folder);
  std::lock_guard guard(g_mutex);
  if (auto held = Held()[key].lock()) return held;
  std::filesystem::path file = key / kLockFile;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write to the data folder " + key.string() + " (creating " + kLockFile + ": " +
            std::strerror(errno) + ")";
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(fd);
    error = err == EWOULDBLOCK ? "another copy of the game is using the data folder " + key.string() +
                                     "; this one ends without touching it"
                               : "cannot lock the data folder " + key.string() + ": " + std::strerror(err);
    return nullptr;
  }
  // Which process holds it, for people looking at the folder.
  std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0 && ::write(fd, pid.data(), pid.size()) < 0) {
  }
  std::shared_ptr<Lock> lock(new Lock(key, fd));
  Held()[key] = lock;
  return lock;
}

void RemoveStaleProbes(const std::filesystem::path& folder) {
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(kProbePrefix, 0) != 0) continue;
    std::string pid = name.substr(kProbePrefix.size());
    if (pid.empty() || pid.size() > 10 || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc) || it->is_symlink(typeEc)) continue;
    // Only the folder's lock holder writes probes here: any other one was left by a game killed
    // in the middle of its check (a live one of ours is removed by the check itself).
    std::error_code removeEc;
    std::filesystem::remove(it->path(), removeEc);
  }
}

bool CheckWritable(const std::filesystem::path& folder, std::string& error) {
  RemoveStaleProbes(folder);
  if (!Probe(folder, error)) return false;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code typeEc;
    if (it->is_directory(typeEc) && !it->is_symlink(typeEc)) {
      RemoveStaleProbes(it->path());
      if (!Probe(it->path(), error)) return false;
    }
  }
  return true;
}

void MarkIfEmpty(const std::filesystem::path& folder) {
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name != kLockFile && name != kMarkerFile) return;
  }
  if (ec || IsMarked(folder)) return;
  std::filesystem::path marker = folder / kMarkerFile;
  // Never through a link someone left in the mark's place.
  int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return;
  if (::write(fd, kMarkText.data(), kMarkText.size()) < 0) {
  }
  ::close(fd);
}

bool IsMarked(const std::filesystem::path& folder) {
  // The mark is a regular file (not a link to one) holding the game's own words: an empty file or
  // a link of that name does not make a folder of someone's files one the game may empty.
  std::filesystem::path marker = folder / kMarkerFile;
  int fd = ::open(marker.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) == kMarkText.size();
  std::string text(kMarkText.size(), '\0');
  ok = ok && ::read(fd, text.data(), text.size()) == ssize_t(text.size()) && text == kMarkText;
  ::close(fd);
  return ok;
}

}  // namespace engine::data_folder
