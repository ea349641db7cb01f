#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "sdk/ads/AdListeners.h"

namespace sdk::ads {

// The listeners of one format, called in the order they were added. A listener removed while
// a callback runs is not called again.
template <class L>
class ListenerSet {
 public:
  void Add(L* l) {
    if (l && std::find(list_.begin(), list_.end(), l) == list_.end()) list_.push_back(l);
  }
  void Remove(L* l) { list_.erase(std::remove(list_.begin(), list_.end(), l), list_.end()); }
  bool empty() const { return list_.empty(); }
  template <class F>
  void Each(F&& f) const {
    auto snapshot = list_;
    for (L* l : snapshot)
      if (std::find(list_.begin(), list_.end(), l) != list_.end()) f(*l);
  }

 private:
  std::vector<L*> list_;
};

// Where a load sends its ad-source events: the listeners of the format that asked.
using SourceSink = std::function<void(std::function<void(AdSourceListener&)>)>;

}  // namespace sdk::ads
