#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "sdk/publisher/Task.h"

namespace engine {
class Node;
}

namespace sdk::publisher {

struct Notice {
  std::string id, title, date, content;  // date "YYYY-MM-DD"
};

struct BadgeDetails {
  int showRedDot = 0;  // 1 while a notice is unread
  int unread = 0;
};

enum NoticeBoardCode : int {
  kNoticesMissing = 40401,    // the notices file is not there or cannot be read
  kNoticesMalformed = 40001,  // the notices file is not a valid list of notices
};

// The platform's notice board: the notices of Resources/Notices/notices.json, newest first,
// in a window on the overlay. A notice counts as read once shown; the red-dot badge is on
// while any notice is unread.
class NoticeBoard {
 public:
  static NoticeBoard& Get();

  // Opens the board on its newest notice; fails when the notices cannot be read.
  Task<Void> Open();
  Task<BadgeDetails> QueryBadgeDetails();
  void Close();
  // Shows the notice at `index` (the board's tabs do this) and marks it read.
  void Select(size_t index);
  bool open() const;
  const std::vector<Notice>& notices() const { return notices_; }
  size_t selected() const { return selected_; }

  std::filesystem::path NoticesFile() const;
  // Reads and checks a notices file; false with `error` naming the file and the notice.
  static bool LoadNotices(const std::filesystem::path& file, std::vector<Notice>& out, std::string& error, int& code);

  static constexpr const char* kWindowName = "TapBillboardWindow";
  static constexpr const char* kCloseButton = "TapBillboardClose";
  static constexpr const char* kTabPrefix = "TapBillboardTab";  // + 1..
  static constexpr const char* kNoticeTitle = "TapBillboardNoticeTitle";
  static constexpr const char* kNoticeContent = "TapBillboardNoticeContent";
  static constexpr size_t kMaxTabs = 5;

  void Reset();

 private:
  void BuildWindow();
  void ShowSelected();
  std::vector<std::string> ReadIds();
  void MarkRead(const std::string& id);

  std::vector<Notice> notices_;
  std::vector<std::string> readAtOpen_;
  size_t selected_ = 0;
  engine::Node* window_ = nullptr;
};

}  // namespace sdk::publisher
