#pragma once
// A file's bytes, mapped read-only where the system allows: only the pages read are ever in
// memory, and they belong to the page cache rather than the heap (a CJK font is 5 MB, of which a
// session reads a few hundred kilobytes). Where a file cannot be mapped it is read whole.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Replaces what was open; false (and empty) when the file cannot be read or is empty.
  bool Open(const std::filesystem::path& file);
  void Close();
  std::string_view bytes() const {
    return map_ ? std::string_view(static_cast<const char*>(map_), size_) : read_;
  }
  bool empty() const { return bytes().empty(); }
  bool mapped() const { return map_ != nullptr; }

 private:
  void* map_ = nullptr;
  size_t size_ = 0;
  std::string read_;  // the bytes, when the file could not be mapped
};

}  // namespace engine
