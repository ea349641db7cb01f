#include "engine/runner/UiQuery.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine {
namespace {

ShownPanelsProvider& Provider() {
  static ShownPanelsProvider provider;
  return provider;
}

// Nodes named `name` below `parent`, in Node::FindDeep order: the direct children first, then
// each child's subtree in child order.
void CollectDeep(const Node& parent, std::string_view name, bool activeOnly, std::vector<Node*>& out) {
  for (auto& ch : parent.children())
    if ((!activeOnly || ch->activeSelf()) && ch->name() == name) out.push_back(ch.get());
  for (auto& ch : parent.children())
    if (!activeOnly || ch->activeSelf()) CollectDeep(*ch, name, activeOnly, out);
}

Node* DirectChild(const Node& parent, std::string_view name, bool activeOnly) {
  for (auto& ch : parent.children())
    if ((!activeOnly || ch->activeSelf()) && ch->name() == name) return ch.get();
  return nullptr;
}

// Follows "b/c" below `start` through direct children.
Node* FollowPath(Node* start, std::string_view rest, bool activeOnly) {
  Node* cur = start;
  while (cur && !rest.empty()) {
    size_t slash = rest.find('/');
    cur = DirectChild(*cur, rest.substr(0, slash), activeOnly);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  }
  return cur;
}

void SearchRoot(Node& root, bool includeRoot, std::string_view name, bool activeOnly,
                std::vector<Node*>& out) {
  if (activeOnly && !root.activeInHierarchy()) return;
  size_t slash = name.find('/');
  std::string_view first = name.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
  std::vector<Node*> heads;
  if (includeRoot && root.name() == first) heads.push_back(&root);
  CollectDeep(root, first, activeOnly, heads);
  for (Node* head : heads)
    if (Node* found = FollowPath(head, rest, activeOnly))
      if (std::find(out.begin(), out.end(), found) == out.end()) out.push_back(found);
}

}  // namespace

void SetShownPanelsProvider(ShownPanelsProvider provider) { Provider() = std::move(provider); }

std::vector<Node*> ShownPanels(Engine& engine) {
  if (Provider())
    if (auto panels = Provider()(engine)) return *panels;
  std::vector<Node*> panels;
  auto& kids = engine.canvas().children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if ((*it)->activeSelf()) panels.push_back(it->get());
  return panels;
}

std::vector<Node*> FindControls(Engine& engine, std::string_view name, bool activeOnly) {
  std::vector<Node*> out;
  if (name.empty()) return out;
  SearchRoot(engine.overlay(), false, name, activeOnly, out);
  std::vector<Node*> panels = ShownPanels(engine);
  if (!activeOnly) {
    auto& kids = engine.canvas().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (std::find(panels.begin(), panels.end(), it->get()) == panels.end()) panels.push_back(it->get());
  }
  for (Node* panel : panels)
    if (panel) SearchRoot(*panel, true, name, activeOnly, out);
  return out;
}

Node* FindActiveControl(Engine& engine, std::string_view name) {
  auto found = FindControls(engine, name, true);
  return found.empty() ? nullptr : found.front();
}

Vec2 ScreenCentre(const Node& node) {
  Vec2 size = node.Size();
  return node.WorldMatrix().Apply(size * 0.5f);
}

}  // namespace engine
