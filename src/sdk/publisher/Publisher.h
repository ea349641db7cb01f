#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/publisher/Task.h"

namespace sdk::publisher {

class PlatformDatabase;

struct PublisherConfig {
  std::string clientId;             // the game's client id on the platform
  std::filesystem::path dataDir;    // the platform's database and analytics file
  std::filesystem::path assetRoot;  // the folder holding Resources/ (the notices)
};

// The publishing platform SDK's bootstrap: one Init per run of the game. It opens the
// platform's database and forgets the previous run's session, windows and pending answers.
// Every service answers on the main thread in a later frame (Later).
class Publisher {
 public:
  static Publisher& Get();

  void Init(PublisherConfig config);
  // Ends the run: pending answers are dropped, the database is closed.
  void Shutdown();
  bool initialised() const { return initialised_; }
  const PublisherConfig& config() const { return config_; }

  // The database, or null when it could not be opened (storageError() says why).
  PlatformDatabase* db();
  const std::string& storageError() const { return storageError_; }
  // What the player should hear of the database at this start (a damaged file set aside, or one
  // that could not be opened), once; later calls answer nothing.
  std::optional<std::string> TakeStorageNotice();
  std::filesystem::path databaseFile() const;

  // Runs `fn` on the main thread in a later frame, unless the SDK is started again first.
  void Later(std::function<void()> fn);
  uint64_t generation() const { return generation_; }

  // Runs `work` in a later frame and completes the task with what it returns; a DbError
  // becomes kErrorStorage. Fails at once when the SDK is not initialised.
  template <class T>
  Task<T> Async(std::function<T()> work);

 private:
  PublisherConfig config_;
  std::unique_ptr<PlatformDatabase> db_;
  std::string storageError_;
  std::optional<std::string> storageNotice_;
  uint64_t generation_ = 0;
  bool initialised_ = false;
};

// Thrown by service work to fail its task with a platform error.
struct PlatformFailure {
  PlatformError error;
};

// The database or, when it is not there, a PlatformFailure of kErrorStorage.
PlatformDatabase& RequireDb();
// Completes `task` with the outcome of `work`, catching what the platform throws.
template <class T>
void CompleteWith(const Task<T>& task, const std::function<T()>& work);

}  // namespace sdk::publisher

#include "sdk/publisher/Publisher.inl"
