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

// Every node `path` leads to from `from`, each step a direct child of that name, in child order.
void FollowAll(const Node& from, std::string_view path, bool activeOnly, std::vector<Node*>& out) {
  size_t slash = path.find('/');
  std::string_view step = path.substr(0, slash);
  for (auto& ch : from.children()) {
    if (ch->name() != step || (activeOnly && !ch->activeSelf())) continue;
    if (slash == std::string_view::npos)
      out.push_back(ch.get());
    else
      FollowAll(*ch, path.substr(slash + 1), activeOnly, out);
  }
}

// Every node `name` finds below `from`, in Node::FindDeep's order: followed from `from`, then
// from each child's subtree in child order.
void CollectDeep(const Node& from, std::string_view name, bool activeOnly, std::vector<Node*>& out) {
  FollowAll(from, name, activeOnly, out);
  for (auto& ch : from.children())
    if (!activeOnly || ch->activeSelf()) CollectDeep(*ch, name, activeOnly, out);
}

void SearchRoot(Node& root, bool includeRoot, std::string_view name, bool activeOnly,
                std::vector<Node*>& out) {
  if (activeOnly && !root.activeInHierarchy()) return;
  std::vector<Node*> found;
  // A panel itself counts, as the first step of a path too.
  if (includeRoot) {
    size_t slash = name.find('/');
    if (root.name() == name.substr(0, slash)) {
      if (slash == std::string_view::npos)
        found.push_back(&root);
      else
        FollowAll(root, name.substr(slash + 1), activeOnly, found);
    }
  }
  CollectDeep(root, name, activeOnly, found);
  for (Node* n : found)
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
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
  std::vector<Node*> panels = ShownPanels(engine);
  if (!activeOnly) {
    auto& kids = engine.canvas().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (std::find(panels.begin(), panels.end(), it->get()) == panels.end()) panels.push_back(it->get());
  }
  // "PANEL/NAME": NAME searched inside that panel alone, so a control of the ad overlay or of
  // another panel with the same name is not taken for it.
  if (size_t slash = name.find('/'); slash != std::string_view::npos && slash + 1 < name.size()) {
    const std::string_view panelName = name.substr(0, slash);
    std::vector<Node*> named;
    for (Node* panel : panels)
      if (panel && panel->name() == panelName) named.push_back(panel);
    if (!named.empty()) {
      for (Node* panel : named) SearchRoot(*panel, false, name.substr(slash + 1), activeOnly, out);
      return out;
    }
  }
  SearchRoot(engine.overlay(), false, name, activeOnly, out);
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
