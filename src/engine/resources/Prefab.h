#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
namespace prefab_detail {
struct Diag;
}

// One component as a prefab describes it, after nested prefabs and overrides are applied.
struct PrefabComponentInfo {
  std::string nodePath;  // "." for the prefab's root, else "Child/Grandchild"
  std::string type;
  nlohmann::json fields;
  bool enabled = true;
};

// What Prefab::Inspect finds in a prefab: every node and component, and every problem.
struct PrefabReport {
  std::string path;
  bool loaded = false;             // the file exists and is a JSON node tree
  std::vector<std::string> nodes;  // node paths in tree order, the root first (".")
  std::vector<PrefabComponentInfo> components;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;

  bool ok() const { return loaded && errors.empty(); }
  std::vector<const PrefabComponentInfo*> ComponentsOfType(std::string_view type) const;
  // The components of the node at `nodePath`.
  std::vector<const PrefabComponentInfo*> ComponentsAt(std::string_view nodePath) const;
  // Whether Node::FindDeep(name) on the instantiated root would find a node.
  bool HasNode(std::string_view name) const;
};

// A node tree read from JSON. Format (every key optional):
//   {"name": "LoginPanel", "active": true,
//    "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5], "pos": [0,0],
//             "size": [0,0], "scale": [1,1], "rotation": 0},
//    "components": [{"type": "Image", "enabled": true, "fields": {...}}],
//    "children": [ ...nodes... ]}
// A node may instead be an instance of another prefab, changed by its own keys:
//   {"prefab": "UiSample/BlueButton", "name": "JoinButton", "active": true, "rect": {...},
//    "overrides": {"Label": {"Text": {"text": "进入游戏"}}, ".": {"Button": {...}}},
//    "components": [...], "children": [...]}
// Its rect keys replace the prefab root's one by one; its components and children are added
// after the prefab's. Overrides are keyed by node path inside the instance ("." is the
// instance root; a path is looked up like Node::FindDeep), then by component type (the first
// component of that type gets the fields merged in, as a JSON merge patch), or "active"
// (bool), "rect" (keys merged) and "name" (the node is renamed, after every other override, so
// a shared prefab's child can carry the name a screen looks up).
// A prefab may name a slot, a path of direct children from its root ("slot": "Content"): the
// children an instance of it adds go there instead of to the instance's root, so a frame
// prefab's instance lists only its content.
// Errors (unknown component type, missing prefab, a prefab that includes itself, a bad value)
// are logged naming the prefab and node, and the rest of the tree is built; a tree past the
// bounds below is refused whole.
class Prefab {
 public:
  Prefab(std::string path, nlohmann::json root) : path_(std::move(path)), root_(std::move(root)) {}

  // Null, with the reason in `error` (file position included), when the text is not a JSON
  // object. Comments are allowed.
  static std::shared_ptr<Prefab> Parse(std::string path, std::string_view text, std::string* error = nullptr);

  const std::string& path() const { return path_; }
  const nlohmann::json& json() const { return root_; }

  // Builds a new tree. Components are created through the ComponentRegistry, then read their
  // fields once the whole tree exists; they awake when the instance becomes active (at once
  // here, for an active root, as the tree is detached). Null when the prefab cannot be loaded.
  static std::unique_ptr<Node> Instantiate(std::string_view path);
  std::unique_ptr<Node> Instantiate() const;
  // The same, placed as the last child of `parent` before anything awakes; the node or null.
  static Node* Instantiate(std::string_view path, Node& parent);
  Node* Instantiate(Node& parent) const;

  // Expands and builds the prefab without logging or awaking anything, and reports its nodes,
  // components and problems (for tests that walk every prefab).
  static PrefabReport Inspect(std::string_view path);
  // Inspect of every prefab below `folder` ("" for all).
  static std::vector<PrefabReport> InspectAll(std::string_view folder = "");

  // Instances nested deeper than this are refused.
  static constexpr int kMaxDepth = 16;
  // What a prefab may hold, counted after nested prefabs are expanded; past any of these, or with
  // a number or text outside its bounds, the whole prefab is refused (Instantiate gives null) with
  // an error naming the file and the node. They are far above what any screen needs and keep a
  // hostile file from exhausting the stack or the memory.
  static constexpr int kMaxJsonDepth = 128;     // JSON arrays and objects inside one another
  static constexpr int kMaxNodeDepth = 48;      // nodes below the root
  static constexpr int kMaxNodes = 8000;        // nodes in one expanded tree
  static constexpr int kMaxComponents = 24000;  // components in one expanded tree
  static constexpr size_t kMaxNameBytes = 256;
  static constexpr size_t kMaxTextBytes = 16384;  // one text among a component's fields
  // A label's characters times its font size squared: about the pixels its glyphs cover, which
  // is what drawing it costs (300 characters at 231 units, 61 at the largest font).
  static constexpr double kMaxGlyphArea = 16e6;

  // The tree with its nested prefabs and overrides applied, bounds checked, as instances are
  // built from it: expanded once and kept while the prefabs it took in stay loaded as they were.
  struct Expansion;
  std::shared_ptr<const Expansion> Expanded(prefab_detail::Diag& diag) const;

 private:
  std::string path_;
  nlohmann::json root_;
  mutable std::shared_ptr<const Expansion> expansion_;
};
using PrefabPtr = std::shared_ptr<Prefab>;

}  // namespace engine
