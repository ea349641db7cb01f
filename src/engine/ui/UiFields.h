#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/Node.h"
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

// A reference from a control to one of its parts (a node or a component), either set in code
// or named by a prefab path that is resolved on first use.
template <class T>
class PartRef {
 public:
  void Set(T* p) {
    ptr_ = p;
    path_.clear();
  }
  void SetPath(std::string path) {
    path_ = std::move(path);
    ptr_ = nullptr;
    lastTry_ = ~uint64_t(0);
  }
  const std::string& path() const { return path_; }
  T* Get(const Component* owner) const;
  T* peek() const { return ptr_; }

 private:
  mutable T* ptr_ = nullptr;
  std::string path_;
  mutable uint64_t lastTry_ = ~uint64_t(0);
};

// Frame counter used to retry unresolved paths at most once per frame; all ones without a clock
// (then every use retries).
uint64_t PartRefFrame();
Node* OwnerNode(const Component* owner);

template <class T>
T* PartRef<T>::Get(const Component* owner) const {
  if (ptr_ || path_.empty()) return ptr_;
  uint64_t frame = PartRefFrame();
  if (frame != ~uint64_t(0) && lastTry_ == frame) return nullptr;
  lastTry_ = frame;
  Node* n = ResolveNodePath(OwnerNode(owner), path_);
  if (!n) return nullptr;
  if constexpr (std::is_same_v<T, Node>)
    ptr_ = n;
  else
    ptr_ = n->template GetComponent<T>();
  return ptr_;
}

}  // namespace engine
