#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// The data folder's guards: one game per folder, a folder that can really be written, and a
// mark that says the game made it (the only kind of folder --fresh empties).
namespace data_folder {

// The file whose lock says a game is using the folder, and the game's mark.
inline constexpr const char* kLockFile = "adcollector.lock";
inline constexpr const char* kMarkerFile = ".adcollector-data";

// Held while a game uses a data folder: an exclusive flock on kLockFile there. Holders in one
// process share one lock, so a restart or a second session of the same run does not shut itself out.
class Lock {
 public:
  ~Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  // Null with `error` set when another process holds the folder or the lock file cannot be made.
  static std::shared_ptr<Lock> Acquire(const std::filesystem::path& folder, std::string& error);
  const std::filesystem::path& folder() const { return folder_; }

 private:
  Lock(std::filesystem::path folder, int fd) : folder_(std::move(folder)), fd_(fd) {}
  std::filesystem::path folder_;
  int fd_;
};

// Creates a file in `folder` and in each folder directly inside it, writes and flushes a few
// kilobytes and removes it again. False with `error` naming the folder and the reason when any
// step fails (read-only, another owner, full).
bool CheckWritable(const std::filesystem::path& folder, std::string& error);

// Writes the game's mark into `folder` when it holds nothing but the lock file (a folder the
// game has just made or been given empty).
void MarkIfEmpty(const std::filesystem::path& folder);
bool IsMarked(const std::filesystem::path& folder);

}  // namespace data_folder
}  // namespace engine
