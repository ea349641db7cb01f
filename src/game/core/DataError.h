#pragma once
#include <stdexcept>
#include <string>

namespace game {

// Design data that does not follow its format (an item-list text that does not parse). The
// operation that met it fails with this; the message names the text that failed.
class DataError : public std::runtime_error {
 public:
  DataError(std::string text, const std::string& message)
      : std::runtime_error(message), text_(std::move(text)) {}
  // The text that failed to parse, as it was given.
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace game
