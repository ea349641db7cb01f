#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// A map that keeps its entries in the order they were first inserted and looks keys up by hash.
// Item lists, rewards and costs are read from texts whose order matters to the screens that show
// them; the tables' key maps keep their rows in sheet order and the player record's maps their
// entries in the order they were first added.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  // A key given twice keeps its first value.
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& e : entries) insert(e.first, e.second);
  }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() {
    items_.clear();
    index_.clear();
  }
  void reserve(size_t n) {
    items_.reserve(n);
    index_.reserve(n);
  }

  bool contains(const K& key) const { return index_.count(key) != 0; }
  // The value under `key`, null when there is none.
  const V* find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }
  V* find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }

  // Adds at the end; false (and no change) when the key is there already.
  bool insert(const K& key, V value) {
    auto [it, added] = index_.try_emplace(key, items_.size());
    if (!added) return false;
    items_.emplace_back(key, std::move(value));
    return true;
  }
  // Replaces the value in place (keeping the entry's position) or appends a new entry.
  V& insert_or_assign(const K& key, V value) {
    auto [it, added] = index_.try_emplace(key, items_.size());
    if (added) {
      items_.emplace_back(key, std::move(value));
      return items_.back().second;
    }
    items_[it->second].second = std::move(value);
    return items_[it->second].second;
  }
  // The value under `key`, appended default-constructed when missing.
  V& operator[](const K& key) {
    auto [it, added] = index_.try_emplace(key, items_.size());
    if (added) items_.emplace_back(key, V{});
    return items_[it->second].second;
  }
  V& at(const K& key) {
    if (V* v = find(key)) return *v;
    throw std::out_of_range("OrderedMap::at: no such key");
  }
  const V& at(const K& key) const {
    if (const V* v = find(key)) return *v;
    throw std::out_of_range("OrderedMap::at: no such key");
  }
  // Removes the entry, keeping the order of the others.
  bool erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const size_t pos = it->second;
    index_.erase(it);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
    for (size_t i = pos; i < items_.size(); ++i) index_[items_[i].first] = i;
    return true;
  }

  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(items_.size());
    for (const auto& kv : items_) keys.push_back(kv.first);
    return keys;
  }

  bool operator==(const OrderedMap& o) const { return items_ == o.items_; }

 private:
  std::vector<value_type> items_;
  std::unordered_map<K, size_t, Hash> index_;
};

}  // namespace game
