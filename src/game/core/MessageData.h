#pragma once
#include <functional>
#include <string>

namespace game {

// What the message dialog shows: title, text, up to three buttons and their actions.
struct MessageData {
  std::string title = "提示";
  std::string Content;
  bool ishasLeftButton = false;
  bool ishasRightButton = false;
  bool ishasCancelButton = false;
  std::function<void()> LeftAction = [] {};
  std::function<void()> RightAction = [] {};
  std::function<void()> CancelAction = [] {};
  std::string leftBtnName = "No";
  std::string rightBtnName = "Ok";
};

}  // namespace game
