#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/NodeFwd.h"
#include "engine/text/TextEngine.h"

namespace engine {

class Component;

// Readers for the "fields" object of a prefab. Each leaves `out` unchanged and logs a warning
// when the key is present with a value of the wrong kind, so a bad prefab never throws.
namespace fields {
bool Read(const nlohmann::json& j, const char* key, bool& out);
bool Read(const nlohmann::json& j, const char* key, int& out);
bool Read(const nlohmann::json& j, const char* key, float& out);
bool Read(const nlohmann::json& j, const char* key, std::string& out);
// [x, y] or {"x": .., "y": ..}.
bool Read(const nlohmann::json& j, const char* key, Vec2& out);
// "#RRGGBB", "#RRGGBBAA", or [r, g, b(, a)] as 0..1 floats (0..255 when any exceeds 1).
bool Read(const nlohmann::json& j, const char* key, Color& out);
// "UpperLeft" .. "LowerRight".
bool Read(const nlohmann::json& j, const char* key, TextAlign& out);
// A name from `names` (index is the enum value); false and a warning for an unknown name.
bool ReadEnum(const nlohmann::json& j, const char* key, std::initializer_list<const char*> names, int& out);
}  // namespace fields

bool ParseTextAlign(std::string_view name, TextAlign& out);

// Finds the node a prefab field names, seen from `from`: "." is `from` itself, "../x" starts at
// the parent; otherwise a deep search below `from`, then below each ancestor in turn (so parts
// that are siblings or cousins are found), an ancestor of that name counting as well.
Node* ResolveNodePath(Node* from, std::string_view path);

// Whether `target` is still in the tree of `from` (its subtree first, then the whole tree),
// found by comparing addresses only, so a part that was destroyed and freed is never touched.
bool PartReachable(const Node* from, const Node* target);

// A reference from a control to one of its parts (a node or a component), either set in code
// or named by a prefab path that is resolved on first use. A part that has left the control's
// tree reads as null (and a path is then looked up again).
template <class T>
class PartRef {
 public:
  void Set(T* p) {
    ptr_ = p;
    node_ = NodeOf(p);
    path_.clear();
  }
  void SetPath(std::string path) {
    path_ = std::move(path);
    ptr_ = nullptr;
    node_ = nullptr;
    lastTry_ = ~uint64_t(0);
  }
  const std::string& path() const { return path_; }
  T* Get(const Component* owner) const;

 private:
  static Node* NodeOf(T* p) {
    if constexpr (std::is_same_v<T, Node>)
      return p;
    else
      return p ? p->node() : nullptr;
  }
  bool StillThere(const Component* owner) const;

  mutable T* ptr_ = nullptr;
  mutable Node* node_ = nullptr;
  std::string path_;
  mutable uint64_t lastTry_ = ~uint64_t(0);
};

// Frame counter used to retry unresolved paths at most once per frame; all ones without a clock
// (then every use retries).
uint64_t PartRefFrame();
Node* OwnerNode(const Component* owner);

template <class T>
bool PartRef<T>::StillThere(const Component* owner) const {
  Node* from = OwnerNode(owner);
  if (!node_ || !from || !PartReachable(from, node_)) return false;
  if constexpr (std::is_same_v<T, Node>) {
    return true;
  } else {
    NodeT<T>* node = node_;
    for (auto& c : node->components())
      if (static_cast<const void*>(c.get()) == static_cast<const void*>(static_cast<Component*>(ptr_))) return true;
    return false;
  }
}

template <class T>
T* PartRef<T>::Get(const Component* owner) const {
  if (ptr_) {
    if (StillThere(owner)) return ptr_;
    ptr_ = nullptr;
    node_ = nullptr;
  }
  if (path_.empty()) return nullptr;
  uint64_t frame = PartRefFrame();
  if (frame != ~uint64_t(0) && lastTry_ == frame) return nullptr;
  lastTry_ = frame;
  NodeT<T>* n = ResolveNodePath(OwnerNode(owner), path_);
  if (!n) return nullptr;
  if constexpr (std::is_same_v<T, Node>)
    ptr_ = n;
  else
    ptr_ = n->template GetComponent<T>();
  node_ = ptr_ ? n : nullptr;
  return ptr_;
}

}  // namespace engine
