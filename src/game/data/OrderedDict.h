#pragma once
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// A map that iterates in insertion order and looks keys up by hash, for maps that grow large: the
// tables' key maps (rows in sheet order) and the player record's maps (entries in the order they
// were first added). Small item lists use OrderedMap.
template <class K, class V, class Hash = std::hash<K>>
class OrderedDict {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedDict() = default;
  OrderedDict(std::initializer_list<value_type> init) {
    for (auto& kv : init) insert_or_assign(kv.first, kv.second);
  }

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

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  bool contains(const K& key) const { return index_.count(key) != 0; }
  const V* find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }
  V* find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }
  // Adds the entry unless the key is present; returns false when it was.
  bool try_add(const K& key, V value) {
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
  // Removes the entry, keeping the order of the others.
  bool erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    size_t pos = it->second;
    index_.erase(it);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
    for (size_t i = pos; i < items_.size(); ++i) index_[items_[i].first] = i;
    return true;
  }

  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(items_.size());
    for (auto& kv : items_) keys.push_back(kv.first);
    return keys;
  }

  bool operator==(const OrderedDict& o) const { return items_ == o.items_; }

 private:
  std::vector<value_type> items_;
  std::unordered_map<K, size_t, Hash> index_;
};

}  // namespace game
