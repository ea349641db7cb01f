/*
 * Maps a file read-only, or reads it whole into a string when mapping fails.
 */
#include "engine/resources/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/render/ImageIO.h"

namespace engine {

MappedFile::~MappedFile() { Close(); }

void MappedFile::Close() {
  if (map_) munmap(map_, size_);
  map_ = nullptr;
  size_ = 0;
  read_.clear();
}

bool MappedFile::Open(const std::filesystem::path& file) {
  Close();
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    struct stat st {};
    // mmap refuses a zero length, so an empty file goes to the fallback and Open returns false.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      // The mapping stays valid after the descriptor is closed below.
      void* p = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        map_ = p;
        size_ = size_t(st.st_size);
      }
    }
    ::close(fd);
    if (map_) return true;
  }
  return ReadFileBytes(file, read_) && !read_.empty();
}

}  // namespace engine
