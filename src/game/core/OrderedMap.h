#pragma once
#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace game {

// A map that keeps its entries in the order they were first inserted. Item lists, rewards and
// costs are read from texts whose order matters to the screens that show them. Lookups are
// linear: these maps hold a handful of entries.
template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& e : entries) insert(e.first, e.second);
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

  iterator find(const K& key) {
    return std::find_if(entries_.begin(), entries_.end(), [&](const value_type& e) { return e.first == key; });
  }
  const_iterator find(const K& key) const {
    return std::find_if(entries_.begin(), entries_.end(), [&](const value_type& e) { return e.first == key; });
  }
  bool contains(const K& key) const { return find(key) != end(); }

  // Adds at the end; false (and no change) when the key is there already.
  bool insert(const K& key, V value) {
    if (contains(key)) return false;
    entries_.emplace_back(key, std::move(value));
    return true;
  }
  V& operator[](const K& key) {
    auto it = find(key);
    if (it != end()) return it->second;
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }
  V& at(const K& key) {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("OrderedMap::at: no such key");
    return it->second;
  }
  const V& at(const K& key) const {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("OrderedMap::at: no such key");
    return it->second;
  }
  bool erase(const K& key) {
    auto it = find(key);
    if (it == end()) return false;
    entries_.erase(it);
    return true;
  }

  bool operator==(const OrderedMap&) const = default;

 private:
  std::vector<value_type> entries_;
};

}  // namespace game
