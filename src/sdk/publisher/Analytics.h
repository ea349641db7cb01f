#pragma once
#include <filesystem>
#include <string>

namespace sdk::publisher {

// The platform's analytics: the user properties the game sets, written as one JSON object
// per line to analytics.jsonl in the data folder. Calls before Init are refused with a warning.
class Analytics {
 public:
  static Analytics& Get();

  void Init(const std::string& clientId, const std::string& channel, const std::string& gameVersion, bool mainlandChina);
  void SetUser(const std::string& userId);
  void ClearUser();
  void SetName(const std::string& name);
  void SetLevel(int level);
  void SetServer(const std::string& server);

  bool initialised() const { return initialised_; }
  const std::string& userId() const { return userId_; }
  std::filesystem::path File() const;

  void Reset();

 private:
  template <class V>
  void Write(const char* event, const char* key, const V& value);

  std::string clientId_, channel_, userId_;
  bool initialised_ = false;
  bool writeFailed_ = false;
};

}  // namespace sdk::publisher
