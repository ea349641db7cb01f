#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace engine {

class Component;
class Behaviour;

// A scene object: a name, ordered children, an active flag, a rect transform and components.
// A node owns its children and its components. Destroy() detaches the node at once and calls
// the components' OnDestroy; the memory is freed at the end of the frame, so pointers held by
// code that is still running stay valid until then.
class Node {
 public:
  explicit Node(std::string name = "Node");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static std::unique_ptr<Node> Create(std::string name) { return std::make_unique<Node>(std::move(name)); }

  // --- identity and activity
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }

  // --- hierarchy
  Node* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // Appends a new empty child and returns it.
  Node* AddChild(std::string name);
  // Takes ownership of `child` and appends it (keeps its local placement).
  Node* AddChild(std::unique_ptr<Node> child);
  // Moves this node under `newParent` as its last child. With `worldPositionStays` the node
  // keeps its rectangle on screen (place, size, turn and scale; the anchors stay and the
  // offsets, scale and rotation change); otherwise it keeps its anchors, offsets, scale and
  // rotation. Under an unevenly scaled parent a turned node cannot keep its shape (no skew).
  void SetParent(Node* newParent, bool worldPositionStays = true);
  // Removes this node from its parent and hands it to the caller.
  std::unique_ptr<Node> Detach();
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Node* ancestor) const;
  Node* Root();

  // Path below this node, "a/b/c", each step a direct child of that name (every child of a
  // step's name is tried in order); "" is this node.
  Node* Find(std::string_view path) const;
  // Deep search by name, the one rule every lookup by name follows: the name (or a path "a/b",
  // as Find follows it) is first followed from this node, then from each child in child order,
  // depth first. So a direct child wins over deeper
  // nodes, and an earlier branch over a later one. Inactive nodes are found too.
  Node* FindDeep(std::string_view name) const;

  // Removes from the tree now; frees at the end of the frame.
  void Destroy();

  // --- placement
  RectTransform& rect() { return rect_; }
  const RectTransform& rect() const { return rect_; }
  // Size of this node's rectangle in its own units.
  Vec2 Size() const;
  // Local rectangle in the parent's space.
  Rect LocalRect() const;
  // Maps this node's local coordinates (origin at its top-left corner) to screen pixels.
  Affine WorldMatrix() const;
  // Maps this node's local coordinates to its parent's local coordinates.
  Affine LocalMatrix() const;
  // Screen-space bounding box of the node's rectangle.
  Rect WorldRect() const;
  // The pivot point in screen pixels.
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 screenPoint);
  // Pivot position relative to the parent's pivot, in parent units.
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 p);

  // A root node's size (the canvas), in reference units, and its scale to screen pixels.
  void SetRootSize(Vec2 size, float scaleToScreen);

  // --- components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = true) const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_) {
      if (!includeInactive && !ch->activeSelf()) continue;
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_)
      if (includeInactive || ch->activeSelf()) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  void AttachComponent(std::unique_ptr<Component> c);
  void RemoveComponent(Component* c);

 private:
  friend class Component;
  void SetActiveInHierarchyChanged(bool nowActive);
  void DestroyComponents();

  std::string name_;
  bool active_ = true;
  bool destroyed_ = false;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform rect_;
  // Only roots: their size in units and the scale to screen pixels.
  Vec2 rootSize_{1080, 1920};
  float rootScale_ = 1;
};

// Frees destroyed nodes at a safe point (the end of a frame).
class Graveyard {
 public:
  static void Bury(std::unique_ptr<Node> node);
  static void Bury(std::unique_ptr<Component> component);
  static void Clear();
  static size_t Size();
};

}  // namespace engine
