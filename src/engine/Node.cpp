/*
 * Keeps a tree of owned nodes and derives activity, lookups and screen placement by walking it.
 * Sizes, matrices and activity are not cached but recomputed from the parent links, so a change to
 * a parent shows below it at once. SetActive, AddChild and SetParent compare activity before and
 * after their change and pass only a real difference on to components. Removed components and
 * destroyed non-root nodes wait in one shared Graveyard until Clear frees them.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

// Left to itself, reverse declaration order would destroy components before children; the explicit
// clears turn that round.
Node::~Node() {
  // Children first, then our components; OnDestroy has already run for destroyed trees.
  children_.clear();
  components_.clear();
}

bool Node::activeInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return !destroyed_;
}

// Under an inactive ancestor the flag is still stored, but both readings are false and components
// hear nothing.
void Node::SetActive(bool active) {
  if (active_ == active) return;
  bool was = activeInHierarchy();
  active_ = active;
  bool now = activeInHierarchy();
  if (was != now) SetActiveInHierarchyChanged(now);
}

void Node::SetActiveInHierarchyChanged(bool nowActive) {
  // Copy: a handler may add components.
  std::vector<Component*> comps;
  for (auto& c : components_) comps.push_back(c.get());
  for (auto* c : comps) c->EngineActiveChanged(nowActive);
  std::vector<Node*> kids;
  for (auto& ch : children_) kids.push_back(ch.get());
  // A child switched off itself was inactive before and stays so, hence its branch is skipped.
  for (auto* ch : kids)
    if (ch->active_) ch->SetActiveInHierarchyChanged(nowActive);
}

Node* Node::AddChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

Node* Node::AddChild(std::unique_ptr<Node> child) {
  Node* raw = child.get();
  // Until linked, the child counts as a root of its own, so an active child put under an inactive
  // node goes from true to false and its components are told.
  bool was = raw->activeInHierarchy();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  bool now = raw->activeInHierarchy();
  if (was != now) raw->SetActiveInHierarchyChanged(now);
  return raw;
}

std::unique_ptr<Node> Node::Detach() {
  if (!parent_) return nullptr;
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
  if (it == sib.end()) return nullptr;
  std::unique_ptr<Node> self = std::move(*it);
  sib.erase(it);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  if (!newParent || newParent == this || newParent->IsChildOf(this)) return;
  // Measured before Detach, because a node without a parent answers with its root size and root
  // scale.
  Affine worldBefore = WorldMatrix();
  Vec2 worldPivot = WorldPosition();
  Vec2 sizeBefore = Size();
  bool was = activeInHierarchy();
  std::unique_ptr<Node> self = Detach();
  if (!self) return;  // roots are owned by the scene and cannot move
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));
  if (worldPositionStays) {
    // The turn and scale that carry the new parent's space onto the old world placement; a
    // negative determinant is a mirror, kept as a negative y scale.
    Affine rel = newParent->WorldMatrix().Inverse() * worldBefore;
    // The length of (a, b) is the x scale, and the determinant divided by it is the signed y
    // scale: length 2 and determinant -6 give {2, -3}. Zero length would divide by zero, so scale
    // and rotation then stay.
    float sx = std::hypot(rel.a, rel.b);
    if (sx > 0) {
      rect_.localScale = {sx, (rel.a * rel.d - rel.b * rel.c) / sx};
      rect_.localRotation = rel.RotationDegrees();
    }
    // Stretched anchors would resize the node with its new parent: the offsets keep its size.
    rect_.sizeDelta = rect_.sizeDelta + (sizeBefore - Size());
    SetWorldPosition(worldPivot);
  }
  bool now = activeInHierarchy();
  if (was != now) SetActiveInHierarchyChanged(now);
}

int Node::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return int(i);
  return -1;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  int cur = GetSiblingIndex();
  if (cur < 0) return;
  // The index is the place after removal: moving A to 2 in A B C D leaves B C D, then gives B C A
  // D. An index of 9 is clamped to 3.
  index = std::clamp(index, 0, int(sib.size()) - 1);
  auto self = std::move(sib[size_t(cur)]);
  sib.erase(sib.begin() + cur);
  sib.insert(sib.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(int(parent_->children_.size()) - 1);
}
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

Node* Node::Find(std::string_view path) const {
  if (path.empty()) return const_cast<Node*>(this);
  size_t slash = path.find('/');
  std::string_view step = path.substr(0, slash);
  for (auto& ch : children_) {
    if (ch->name_ != step) continue;
    if (slash == std::string_view::npos) return ch.get();
    // A miss here does not end the search: for "a/b", a second child named "a" is tried when the
    // first has no "b".
    if (Node* found = ch->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Node* Node::FindDeep(std::string_view name) const {
  if (name.empty()) return nullptr;
  if (Node* found = Find(name)) return found;
  for (auto& ch : children_)
    if (Node* found = ch->FindDeep(name)) return found;
  return nullptr;
}

// Works bottom up and flags each node after its own components have been told. With the whole
// subtree flagged, a later Destroy on a descendant returns at once.
void Node::DestroyComponents() {
  for (auto& ch : children_) ch->DestroyComponents();
  for (auto& c : components_) c->EngineDestroy();
  destroyed_ = true;
}

void Node::Destroy() {
  if (destroyed_) return;
  // Sent while the node is still attached and unflagged, so deactivation precedes EngineDestroy.
  if (activeInHierarchy()) SetActiveInHierarchyChanged(false);
  DestroyComponents();
  // Detach returns null for a root, which stays with its owner, merely flagged.
  if (auto self = Detach()) Graveyard::Bury(std::move(self));
}

Vec2 Node::Size() const {
  if (!parent_) return rootSize_;
  return LocalRect().size();
}

Rect Node::LocalRect() const {
  if (!parent_) return {0, 0, rootSize_.x, rootSize_.y};
  return rect_.LocalRectIn(parent_->Size());
}

Affine Node::LocalMatrix() const {
  if (!parent_) return Affine::Scale({rootScale_, rootScale_});
  Vec2 psize = parent_->Size();
  Rect r = rect_.LocalRectIn(psize);
  Vec2 pivotPt = rect_.PivotPointIn(psize);
  Vec2 local = Vec2{r.w, r.h} * rect_.pivot;
  // Applied right to left: the pivot moves to the origin, scale and rotation act around it, then
  // it lands on its point in the parent. The pivot therefore stays put whatever the scale or
  // angle.
  return Affine::Translate(pivotPt) * Affine::Rotate(rect_.localRotation) * Affine::Scale(rect_.localScale) *
         Affine::Translate(Vec2{0, 0} - local);
}

Affine Node::WorldMatrix() const {
  if (!parent_) return LocalMatrix();
  return parent_->WorldMatrix() * LocalMatrix();
}

Rect Node::WorldRect() const {
  Affine m = WorldMatrix();
  Vec2 s = Size();
  // Rotation or mirroring can make any corner the extreme one, so all four are compared.
  Vec2 p[4] = {m.Apply({0, 0}), m.Apply({s.x, 0}), m.Apply({0, s.y}), m.Apply({s.x, s.y})};
  float l = p[0].x, r = p[0].x, t = p[0].y, b = p[0].y;
  for (auto& q : p) {
    l = std::min(l, q.x), r = std::max(r, q.x), t = std::min(t, q.y), b = std::max(b, q.y);
  }
  return {l, t, r - l, b - t};
}

Vec2 Node::WorldPosition() const {
  Vec2 s = Size();
  return WorldMatrix().Apply(s * rect_.pivot);
}

void Node::SetWorldPosition(Vec2 screenPoint) {
  if (!parent_) return;
  Vec2 inParent = parent_->WorldMatrix().Inverse().Apply(screenPoint);
  Vec2 current = rect_.PivotPointIn(parent_->Size());
  // The pivot point moves one for one with anchoredPosition, so adding the difference in parent
  // units is exact for any anchors.
  rect_.anchoredPosition = rect_.anchoredPosition + (inParent - current);
}

Vec2 Node::LocalPosition() const {
  if (!parent_) return {};
  Vec2 parentPivot = parent_->Size() * parent_->rect_.pivot;
  return rect_.PivotPointIn(parent_->Size()) - parentPivot;
}

void Node::SetLocalPosition(Vec2 p) {
  if (!parent_) return;
  Vec2 parentPivot = parent_->Size() * parent_->rect_.pivot;
  Vec2 current = rect_.PivotPointIn(parent_->Size());
  rect_.anchoredPosition = rect_.anchoredPosition + ((parentPivot + p) - current);
}

void Node::SetRootSize(Vec2 size, float scaleToScreen) {
  rootSize_ = size;
  rootScale_ = scaleToScreen;
}

void Node::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  components_.push_back(std::move(c));
  if (activeInHierarchy()) raw->EngineActiveChanged(true);
}

void Node::RemoveComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  // Unlisted before EngineDestroy, so GetComponent no longer finds it; burying it keeps pointers
  // to it valid until Clear.
  components_.erase(it);
  owned->EngineDestroy();
  Graveyard::Bury(std::move(owned));
}

// --- Graveyard

namespace {
struct Grave {
  std::vector<std::unique_ptr<Node>> nodes;
  std::vector<std::unique_ptr<Component>> components;
};
Grave& TheGrave() {
  static Grave g;
  return g;
}
}  // namespace

void Graveyard::Bury(std::unique_ptr<Node> node) { TheGrave().nodes.push_back(std::move(node)); }
void Graveyard::Bury(std::unique_ptr<Component> c) { TheGrave().components.push_back(std::move(c)); }
void Graveyard::Clear() {
  // Destructors may bury more; loop until empty.
  while (!TheGrave().nodes.empty() || !TheGrave().components.empty()) {
    // Moved into locals so that burials made by destructors go into the emptied lists, not the
    // ones being destroyed.
    auto nodes = std::move(TheGrave().nodes);
    auto comps = std::move(TheGrave().components);
    TheGrave().nodes.clear();
    TheGrave().components.clear();
  }
}
size_t Graveyard::Size() { return TheGrave().nodes.size() + TheGrave().components.size(); }

}  // namespace engine
