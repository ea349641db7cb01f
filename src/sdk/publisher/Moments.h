#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace sdk::publisher {

enum class Orientation { Default = -1, Landscape = 0, Portrait = 1 };

// Codes of the social feed's callback.
enum MomentCode : int {
  kMomentPublishSuccess = 10000,
  kMomentPublishFail = 10100,
  kMomentPublishCancel = 10200,
  kMomentNotification = 20000,      // the message is the number of new posts
  kMomentNotificationFail = 20100,
  kMomentAppeared = 30000,
  kMomentDisappeared = 30100,
};

struct MomentPost {
  int64_t id = 0;
  std::string objectId, author, avatar, content;
  std::vector<std::string> images;
  int64_t createdAt = 0;
};

// The platform's social feed: a window on the overlay listing the posts made on this device,
// newest first, and a publish page that adds one for the current user. Its callback hears of
// every change in a later frame.
class Moments {
 public:
  using Callback = std::function<void(int code, const std::string& message)>;
  static Moments& Get();

  void SetCallback(Callback callback) { callback_ = std::move(callback); }
  void Open(Orientation orientation);
  void Close();
  // Closes the feed, then tells the player `content` under `title` in the platform's message box.
  void CloseWithConfirmWindow(const std::string& title, const std::string& content);
  // Opens the publish page filled with `content` and the pictures at `imagePaths`.
  void Publish(Orientation orientation, std::vector<std::string> imagePaths, std::string content);
  // Reports (kMomentNotification) how many posts of others came since the feed was last opened.
  void FetchNotification();

  // The publish page's buttons.
  void SendPublish();
  void CancelPublish();

  std::vector<MomentPost> Posts(int limit = 50);
  bool feedOpen() const;
  bool publishOpen() const;
  bool messageOpen() const;
  Orientation orientation() const { return orientation_; }

  static constexpr const char* kFeedName = "TapMomentWindow";
  static constexpr const char* kFeedClose = "TapMomentClose";
  static constexpr const char* kFeedNewPost = "TapMomentNewPost";
  static constexpr const char* kFeedList = "TapMomentList";
  static constexpr const char* kPublishName = "TapMomentPublishPage";
  static constexpr const char* kPublishText = "TapMomentPublishText";
  static constexpr const char* kPublishSend = "TapMomentPublishSend";
  static constexpr const char* kPublishCancel = "TapMomentPublishCancel";
  static constexpr const char* kPublishError = "TapMomentPublishError";
  static constexpr const char* kMessageName = "TapMomentMessage";
  static constexpr const char* kMessageTitle = "TapMomentMessageTitle";
  static constexpr const char* kMessageText = "TapMomentMessageText";
  static constexpr const char* kMessageOk = "TapMomentMessageOk";

  void Reset();

 private:
  void Report(int code, std::string message);
  void BuildFeed();
  void BuildPublishPage();
  void ShowMessage(const std::string& title, const std::string& content);
  void MarkSeen();

  Callback callback_;
  Orientation orientation_ = Orientation::Default;
  std::vector<std::string> draftImages_;
  std::string draftText_;
  engine::Node* feed_ = nullptr;
  engine::Node* publish_ = nullptr;
  engine::Node* message_ = nullptr;
  std::vector<MomentPost> shown_;
};

}  // namespace sdk::publisher
