#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A list of names reused from frame to frame: clearing keeps the strings and their buffers, so
// refilling it with names it has held before allocates nothing.
class ScratchNames {
 public:
  void Clear() { size_ = 0; }
  void Push(std::string_view name) {
    if (size_ < names_.size())
      names_[size_].assign(name);
    else
      names_.emplace_back(name);
    ++size_;
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const std::string& operator[](size_t i) const { return names_[i]; }
  const std::string* begin() const { return names_.data(); }
  const std::string* end() const { return names_.data() + size_; }

 private:
  std::vector<std::string> names_;
  size_t size_ = 0;
};

}  // namespace game
