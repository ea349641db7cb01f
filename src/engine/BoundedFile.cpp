/*
 * Reads a file whole into a string while keeping memory within the caller's limit. The path is
 * opened once, and the type and size checks use the open descriptor, so what was examined is what
 * gets read. The reported size only sets the first buffer; the loop goes on until end of file.
 * Failures pass through one lambda that fills the optional outputs and returns nothing, so a
 * partly read text never reaches the caller.
 */
#include "engine/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Shortens exact multiples of a MiB only: 16777216 gives "16 MiB", while 1048577 stays "1048577
// bytes".
std::string Bytes(size_t n) {
  if (n >= (size_t(1) << 20) && n % (size_t(1) << 20) == 0) return std::to_string(n >> 20) + " MiB";
  return std::to_string(n) + " bytes";
}

}  // namespace

std::optional<std::string> ReadBoundedFile(const std::filesystem::path& path, size_t limit, std::string* error,
                                           ReadFault* fault) {
  auto fail = [&](ReadFault why, std::string text) -> std::optional<std::string> {
    if (error) *error = std::move(text);
    if (fault) *fault = why;
    return std::nullopt;
  };
  if (fault) *fault = ReadFault::None;
  // Non-blocking open: a FIFO in the file's place must not hold the game until a writer comes.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // Kept at once, since building the message may itself change errno.
    int err = errno;
    return fail(err == ENOENT ? ReadFault::Missing : ReadFault::Unreadable,
                "cannot open " + path.string() + ": " + std::strerror(err));
  }
  // Closes the descriptor on every return below, including the failures.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    return fail(ReadFault::Unreadable, "cannot read " + path.string() + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode))
    return fail(ReadFault::NotRegular, "cannot read " + path.string() + ": it is " + KindOf(st.st_mode) +
                                           ", not a file");
  auto tooLarge = [&] {
    return fail(ReadFault::TooLarge, "cannot read " + path.string() + ": larger than " + Bytes(limit) +
                                         ", more than such a file ever holds");
  };
  if (st.st_size < 0 || uint64_t(st.st_size) > limit) return tooLarge();
  std::string out;
  out.resize(size_t(st.st_size));
  size_t done = 0;
  for (;;) {
    // One byte past the size seen, so a file that grew past the bound is noticed.
    if (done == out.size()) {
      if (out.size() > limit) return tooLarge();
      // For a 10-byte file under a 1 MiB limit, the first read fills 10 bytes, the buffer grows to
      // 4096 and the next read returns 0, ending the loop. The cap of limit + 1 leaves room for
      // just the one byte that proves the file too large.
      out.resize(std::min(limit + 1, std::max<size_t>(out.size() * 2, 4096)));
    }
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0) {
      // A signal interrupted the read before any data came, so it is simply tried again.
      if (errno == EINTR) continue;
      return fail(ReadFault::Unreadable, "cannot read " + path.string() + ": " + std::strerror(errno));
    }
    if (n == 0) break;
    done += size_t(n);
  }
  if (done > limit) return tooLarge();
  out.resize(done);
  return out;
}

}  // namespace engine
