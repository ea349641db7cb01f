#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/Node.h"
#include "engine/ui/ScrollList.h"

namespace game {

namespace detail {
template <class T>
struct IsPointerLike : std::is_pointer<T> {};
template <class T>
struct IsPointerLike<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

// Fills the items of `list` from `items` (held by the owner, read at every fill, so the list
// follows it): item i gets its component Sample and `fill(sample, items[i])`. An item without a
// Sample, an index past the end and a null entry of a list of pointers are left as they are.
template <class Sample, class Items, class Fill>
void ListOf(engine::ScrollList& list, const Items& items, Fill fill) {
  list.fillItem = [&items, fill = std::move(fill)](int i, engine::Node* item) {
    auto* sample = item ? item->GetComponent<Sample>() : nullptr;
    if (!sample || i < 0 || size_t(i) >= items.size()) return;
    const auto& entry = items[size_t(i)];
    if constexpr (detail::IsPointerLike<std::decay_t<decltype(entry)>>::value) {
      if (entry) fill(*sample, *entry);
    } else {
      fill(*sample, entry);
    }
  };
}

// The common case: item i shows items[i] through its UpdateSample.
template <class Sample, class Items>
void ListOf(engine::ScrollList& list, const Items& items) {
  ListOf<Sample>(list, items, [](Sample& sample, const auto& entry) { sample.UpdateSample(entry); });
}

}  // namespace game
