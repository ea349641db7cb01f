#include "engine/resources/Prefab.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace prefab_detail {

// Problems found while expanding or building, logged as they come or only collected.
struct Diag {
  bool log = true;
  bool refused = false;  // past a bound: nothing of the prefab is built
  std::vector<std::string> errors, warnings;
  void Error(std::string text) {
    if (log) Log::Error(text);
    errors.push_back(std::move(text));
  }
  void Refuse(std::string text) {
    if (refused) return;  // the first reason is the one reported
    refused = true;
    Error(std::move(text) + "; the prefab is refused");
  }
  void Warning(std::string text) {
    if (log) Log::Warning(text);
    warnings.push_back(std::move(text));
  }
};

}  // namespace prefab_detail

struct Prefab::Expansion {
  nlohmann::json plain;
  std::vector<std::pair<std::string, std::weak_ptr<Prefab>>> nested;
};

namespace {

using nlohmann::json;

using prefab_detail::Diag;

std::string Where(const std::string& prefab, const std::string& nodePath) {
  return "prefab " + prefab + ", node " + nodePath + ": ";
}

std::string Stem(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// --- lookups in an expanded tree, by Node::FindDeep's rule

// `path` followed from `node` through direct children, every child of a step's name tried.
json* FindDirect(json& node, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view step = path.substr(0, slash);
  for (auto& ch : node["children"]) {
    if (ch["name"] != step) continue;
    if (slash == std::string_view::npos) return &ch;
    if (json* found = FindDirect(ch, path.substr(slash + 1))) return found;
  }
  return nullptr;
}

json* FindDeep(json& node, std::string_view path) {
  if (json* found = FindDirect(node, path)) return found;
  for (auto& ch : node["children"])
    if (json* found = FindDeep(ch, path)) return found;
  return nullptr;
}

// --- expansion: nested prefabs and overrides resolved into one plain tree

bool IsVec2(const json& v) { return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number(); }

class Expander {
 public:
  explicit Expander(Diag& diag) : diag_(diag) {}

  // A plain node {name, active, rect, components[{type, fields, enabled, source}], children};
  // null for something that is not a node at all.
  json Expand(const json& n, const std::string& prefab, const std::string& parentPath,
              const std::string& defaultName) {
    if (diag_.refused) return nullptr;
    std::string name = defaultName;
    if (n.is_object() && n.contains("name")) {
      if (n["name"].is_string())
        name = n["name"].get<std::string>();
      else
        diag_.Error(Where(prefab, parentPath.empty() ? defaultName : parentPath) + "\"name\" is not a text");
    }
    if (name.size() > Prefab::kMaxNameBytes) {
      Refuse(prefab, parentPath.empty() ? defaultName : parentPath,
             "a node's name is " + std::to_string(name.size()) + " bytes long, more than " +
                 std::to_string(Prefab::kMaxNameBytes));
      return nullptr;
    }
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (!n.is_object()) {
      diag_.Error(Where(prefab, path) + "a node is not a JSON object; skipped");
      return nullptr;
    }
    // Counted as they come, so a tree that multiplies through its nested prefabs stops early.
    if (++nodes_ > Prefab::kMaxNodes) {
      Refuse(prefab, path, "the tree has more than " + std::to_string(Prefab::kMaxNodes) + " nodes");
      return nullptr;
    }
    if (depth_ > Prefab::kMaxNodeDepth) {
      Refuse(prefab, path, "nodes are nested more than " + std::to_string(Prefab::kMaxNodeDepth) + " deep");
      return nullptr;
    }
    for (auto& [k, v] : n.items())
      if (k != "name" && k != "active" && k != "rect" && k != "components" && k != "children" &&
          k != "prefab" && k != "overrides" && k != "slot")
        diag_.Warning(Where(prefab, path) + "unknown key \"" + k + "\" ignored");

    json out = {{"name", name},
                {"active", true},
                {"rect", json::object()},
                {"components", json::array()},
                {"children", json::array()}};
    bool instance = n.contains("prefab");
    std::string slot;  // where the instance's own children go
    if (instance) {
      if (json base = Instance(n["prefab"], prefab, path, slot); !base.is_null()) out = std::move(base);
      out["name"] = name == defaultName && !n.contains("name") ? out["name"].get<std::string>() : name;
      path = parentPath.empty() ? out["name"].get<std::string>()
                                : parentPath + "/" + out["name"].get<std::string>();
    }
    if (auto it = n.find("active"); it != n.end()) {
      if (it->is_boolean())
        out["active"] = *it;
      else
        diag_.Error(Where(prefab, path) + "\"active\" is not true or false");
    }
    if (auto it = n.find("rect"); it != n.end()) MergeRect(out["rect"], *it, prefab, path);
    if (auto it = n.find("components"); it != n.end()) {
      if (!it->is_array())
        diag_.Error(Where(prefab, path) + "\"components\" is not an array");
      else
        for (auto& c : *it) AddComponent(out["components"], c, prefab, path);
    }
    if (auto it = n.find("children"); it != n.end()) {
      if (!it->is_array())
        diag_.Error(Where(prefab, path) + "\"children\" is not an array");
      else {
        json* into = &out;
        std::string intoPath = path;
        if (!slot.empty()) {
          into = FindDirect(out, slot);
          intoPath = path + "/" + slot;
          if (!into) {
            diag_.Error(Where(prefab, path) + "the slot \"" + slot + "\" of " +
                        n["prefab"].get<std::string>() +
                        " is not in it; children added to the instance itself");
            into = &out;
            intoPath = path;
          }
        }
        ++depth_;
        for (auto& c : *it)
          if (json child = Expand(c, prefab, intoPath, "Node"); !child.is_null())
            (*into)["children"].push_back(std::move(child));
        --depth_;
      }
    }
    if (auto it = n.find("overrides"); it != n.end()) {
      if (instance)
        ApplyOverrides(out, *it, prefab, path);
      else
        diag_.Warning(Where(prefab, path) + "\"overrides\" without \"prefab\" ignored");
    }
    return out;
  }

  std::vector<std::string> stack;  // prefabs being expanded, outermost first
  std::vector<std::pair<std::string, std::weak_ptr<Prefab>>> nested;  // every prefab it took in

 private:
  int nodes_ = 0, components_ = 0, depth_ = 0;

  // The node's own file is named, and the prefab being built when that is another one.
  void Refuse(const std::string& prefab, const std::string& path, const std::string& why) {
    std::string top = stack.empty() ? prefab : stack.front();
    diag_.Refuse(Where(prefab, path) + why + (top != prefab ? " (in " + top + ")" : ""));
  }

  json Instance(const json& ref, const std::string& prefab, const std::string& path, std::string& slot) {
    if (!ref.is_string()) {
      diag_.Error(Where(prefab, path) + "\"prefab\" is not a text");
      return nullptr;
    }
    std::string why;
    auto target = Resources::NormalizePath(ref.get<std::string>(), &why);
    if (!target) {
      diag_.Error(Where(prefab, path) + "prefab path \"" + ref.get<std::string>() + "\" refused: it " + why);
      return nullptr;
    }
    if (std::find(stack.begin(), stack.end(), *target) != stack.end()) {
      std::string chain;
      for (auto& s : stack) chain += s + " -> ";
      diag_.Error(Where(prefab, path) + "prefab " + *target + " includes itself (" + chain + *target +
                  "); left empty");
      return nullptr;
    }
    if (int(stack.size()) >= Prefab::kMaxDepth) {
      diag_.Error(Where(prefab, path) + "prefab " + *target + " is nested more than " +
                  std::to_string(Prefab::kMaxDepth) + " deep; left empty");
      return nullptr;
    }
    auto loaded = Resources::Load<Prefab>(*target);
    if (!loaded) {
      diag_.Error(Where(prefab, path) + "prefab " + *target + " cannot be loaded; left empty");
      return nullptr;
    }
    nested.emplace_back(*target, loaded);
    if (auto it = loaded->json().find("slot"); it != loaded->json().end()) {
      if (it->is_string())
        slot = it->get<std::string>();
      else
        diag_.Error(Where(*target, Stem(*target)) + "\"slot\" is not a text");
    }
    stack.push_back(*target);
    json base = Expand(loaded->json(), *target, "", Stem(*target));
    stack.pop_back();
    return base;
  }

  void MergeRect(json& rect, const json& given, const std::string& prefab, const std::string& path) {
    if (!given.is_object()) {
      diag_.Error(Where(prefab, path) + "\"rect\" is not an object");
      return;
    }
    for (auto& [k, v] : given.items()) rect[k] = v;
  }

  void AddComponent(json& list, const json& c, const std::string& prefab, const std::string& path) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      diag_.Error(Where(prefab, path) + "a component without a \"type\" text; skipped");
      return;
    }
    if (++components_ > Prefab::kMaxComponents) {
      Refuse(prefab, path,
             "the tree has more than " + std::to_string(Prefab::kMaxComponents) + " components");
      return;
    }
    std::string type = c["type"];
    json entry = {{"type", type}, {"fields", json::object()}, {"enabled", true}, {"source", prefab}};
    for (auto& [k, v] : c.items()) {
      if (k == "type") continue;
      if (k == "fields" && v.is_object())
        entry["fields"] = v;
      else if (k == "enabled" && v.is_boolean())
        entry["enabled"] = v;
      else if (k == "fields" || k == "enabled")
        diag_.Error(Where(prefab, path) + "component " + type + ": \"" + k + "\" has the wrong type");
      else
        diag_.Warning(Where(prefab, path) + "component " + type + ": unknown key \"" + k + "\" ignored");
    }
    list.push_back(std::move(entry));
  }

  void ApplyOverrides(json& inst, const json& overrides, const std::string& prefab, const std::string& path) {
    if (!overrides.is_object()) {
      diag_.Error(Where(prefab, path) + "\"overrides\" is not an object");
      return;
    }
    // Renames come last, so every target is named as the prefab names it.
    std::vector<std::pair<json*, std::string>> renames;
    for (auto& [target, spec] : overrides.items()) {
      std::string at = Where(prefab, path) + "override \"" + target + "\": ";
      json* node = target == "." ? &inst : FindDeep(inst, target);
      if (!node) {
        diag_.Error(at + "no such node in the instance");
        continue;
      }
      if (!spec.is_object()) {
        diag_.Error(at + "not an object");
        continue;
      }
      for (auto& [key, value] : spec.items()) {
        if (key == "active") {
          if (value.is_boolean())
            (*node)["active"] = value;
          else
            diag_.Error(at + "\"active\" is not true or false");
        } else if (key == "rect") {
          MergeRect((*node)["rect"], value, prefab, path);
        } else if (key == "name") {
          if (value.is_string() && !value.get<std::string>().empty() && node != &inst)
            renames.emplace_back(node, value.get<std::string>());
          else
            diag_.Error(at + (node == &inst ? "the instance's own name is its \"name\" key"
                                            : "\"name\" is not a non-empty text"));
        } else {
          json* comp = nullptr;
          for (auto& c : (*node)["components"])
            if (c["type"] == key) {
              comp = &c;
              break;
            }
          if (!comp)
            diag_.Error(at + "the node has no component " + key);
          else if (!value.is_object())
            diag_.Error(at + "fields of " + key + " are not an object");
          else
            (*comp)["fields"].merge_patch(value);
        }
      }
    }
    for (auto& [node, name] : renames) (*node)["name"] = name;
  }

  Diag& diag_;
};

// --- bounds of the values in an expanded tree

struct Bound {
  const char* key;
  double low, high;
};

// Rect values, in reference units (the canvas is 1080 wide) and fractions of the parent.
constexpr Bound kRectBounds[] = {
    {"anchorMin", -1, 2}, {"anchorMax", -1, 2},       {"anchor", -1, 2},          {"pivot", -1, 2},
    {"pos", -8192, 8192}, {"offsetMin", -8192, 8192}, {"offsetMax", -8192, 8192}, {"size", -4096, 4096},
    {"scale", -10, 10},   {"rotation", -3600, 3600},
};

// Component fields whose value sets how much is drawn, laid out or made; any other number is
// held to kAnyField.
constexpr Bound kFieldBounds[] = {
    {"fontSize", 1, 512},
    {"lineSpacing", 0, 10},
    {"itemSize", 1, 8192},
    {"itemHeight", 1, 8192},
    {"lineCount", 1, 64},
    {"visibleItems", 0, 1000},
    {"spacing", -4096, 4096},
    {"paddingStart", -4096, 8192},
    {"paddingEnd", -4096, 8192},
    {"count", 0, 1000},
    {"steps", 0, 360},
    {"symmetry", 0, 360},
    {"starSize", 0, 4096},
    {"caretWidth", 0, 64},
    {"characterLimit", 0, 100000},
    {"numberOfSteps", 0, 10000},
};
constexpr Bound kAnyField{"", -1e9, 1e9};

std::string Shown(const json& v) {
  std::string t = v.dump();
  return t.size() > 24 ? t.substr(0, 24) + "..." : t;
}
std::string Shown(double d) {
  return std::abs(d) < 1e15 && d == std::floor(d) ? std::to_string(int64_t(d)) : Shown(json(d));
}

// The first number in `v` (a number, or inside arrays and objects) outside [low, high].
const json* OutOfBounds(const json& v, const Bound& b) {
  if (v.is_number()) {
    double d = v.get<double>();
    return std::isfinite(d) && d >= b.low && d <= b.high ? nullptr : &v;
  }
  if (v.is_array() || v.is_object())
    for (auto& e : v)
      if (const json* bad = OutOfBounds(e, b)) return bad;
  return nullptr;
}

std::string Range(const Bound& b) { return Shown(b.low) + " .. " + Shown(b.high); }

// Every number of a component's fields within its bound, every text within kMaxTextBytes.
bool FieldsInBounds(const json& v, const std::string& key, std::string& why) {
  if (v.is_string()) {
    if (v.get_ref<const std::string&>().size() <= Prefab::kMaxTextBytes) return true;
    why = "\"" + key + "\" is a text of " + std::to_string(v.get_ref<const std::string&>().size()) +
          " bytes, more than " + std::to_string(Prefab::kMaxTextBytes);
    return false;
  }
  if (v.is_number()) {
    const Bound* b = &kAnyField;
    for (const Bound& f : kFieldBounds)
      if (key == f.key) b = &f;
    if (!OutOfBounds(v, *b)) return true;
    why = "\"" + key + "\" " + Shown(v) + " is outside " + Range(*b);
    return false;
  }
  if (v.is_array()) {
    for (auto& e : v)
      if (!FieldsInBounds(e, key, why)) return false;
  } else if (v.is_object()) {
    for (auto& [k, e] : v.items())
      if (!FieldsInBounds(e, k, why)) return false;
  }
  return true;
}

// A label's text at its font size, past what drawing it may cost; empty when within.
std::string GlyphAreaProblem(const json& fields) {
  auto text = fields.find("text");
  if (text == fields.end() || !text->is_string()) return {};
  size_t chars = 0;
  for (unsigned char ch : text->get_ref<const std::string&>()) chars += (ch & 0xC0) != 0x80;
  double size = 36;  // a label's default font size
  if (auto f = fields.find("fontSize"); f != fields.end() && f->is_number()) size = f->get<double>();
  if (double(chars) * size * size <= Prefab::kMaxGlyphArea) return {};
  return "a text of " + std::to_string(chars) + " characters at font size " + Shown(size) +
         " is more than a label may draw (characters x size x size at most " + Shown(Prefab::kMaxGlyphArea) +
         ")";
}

// Refuses the tree at the first value outside its bounds, naming the node it is on.
// How far a node may reach, in canvas units: stretched anchors and scales compound down the tree,
// so each is bounded and so is what they make together.
struct Reach {
  double extent;  // the parent's size, in its own units (the larger side)
  double scale;   // the parent's scale on the canvas (the larger side)
};
constexpr double kCanvasSide = 4096;     // above the tallest canvas a screen gives
constexpr double kMaxReach = 1e6;        // a node's size on the canvas
constexpr double kMaxWorldScale = 1000;  // a node's scale on the canvas

// The larger side of a pair, as a magnitude; `fallback` when the rect does not give it.
double Side(const json& rect, const char* key, double fallback) {
  auto it = rect.find(key);
  if (it == rect.end() || !IsVec2(*it)) return fallback;
  return std::max(std::abs((*it)[0].get<double>()), std::abs((*it)[1].get<double>()));
}

Reach ReachOf(const json& rect, const Reach& parent) {
  double span = 0;  // how much of the parent the anchors stretch over
  auto lo = rect.find("anchorMin"), hi = rect.find("anchorMax");
  if (lo != rect.end() && hi != rect.end() && IsVec2(*lo) && IsVec2(*hi))
    span = std::max(std::abs((*hi)[0].get<double>() - (*lo)[0].get<double>()),
                    std::abs((*hi)[1].get<double>() - (*lo)[1].get<double>()));
  else if (lo != rect.end() || hi != rect.end())
    span = 3;  // one end given: the other may lie anywhere the bounds let it
  return {span * parent.extent + Side(rect, "size", 0), parent.scale * Side(rect, "scale", 1)};
}

void CheckBounds(const json& n, const std::string& prefab, const std::string& path, Diag& diag,
                 Reach parent = {kCanvasSide, 1}) {
  if (diag.refused) return;
  std::string where = Where(prefab, path);
  for (auto& [k, v] : n["rect"].items())
    for (const Bound& b : kRectBounds)
      if (k == b.key)
        if (const json* bad = OutOfBounds(v, b)) {
          diag.Refuse(where + "rect \"" + k + "\" " + Shown(*bad) + " is outside " + Range(b));
          return;
        }
  Reach reach = ReachOf(n["rect"], parent);
  if (reach.scale > kMaxWorldScale || reach.extent * reach.scale > kMaxReach) {
    diag.Refuse(where + "with the anchors and scales of the nodes above it the node is " +
                Shown(std::floor(reach.extent * reach.scale)) + " units across at a scale of " +
                Shown(std::floor(reach.scale)) + " (at most " + Shown(kMaxReach) + " across, a scale of " +
                Shown(kMaxWorldScale) + ")");
    return;
  }
  for (auto& c : n["components"]) {
    std::string why;
    if (FieldsInBounds(c["fields"], "fields", why)) why = GlyphAreaProblem(c["fields"]);
    if (!why.empty()) {
      std::string source = c["source"];
      diag.Refuse(where + "component " + c["type"].get<std::string>() +
                  (source != prefab ? " (from " + source + ")" : "") + ": " + why);
      return;
    }
  }
  for (auto& ch : n["children"])
    CheckBounds(ch, prefab, path + "/" + ch["name"].get<std::string>(), diag, reach);
}

// Expands the prefab into one plain tree within its bounds; null when it is refused. With
// `nested`, the prefabs it took in are listed there.
json ExpandBounded(const Prefab& prefab, Diag& diag,
                   std::vector<std::pair<std::string, std::weak_ptr<Prefab>>>* nested = nullptr) {
  Expander expander(diag);
  expander.stack.push_back(prefab.path());
  json plain = expander.Expand(prefab.json(), prefab.path(), "", Stem(prefab.path()));
  if (!plain.is_null()) CheckBounds(plain, prefab.path(), plain["name"].get<std::string>(), diag);
  if (nested) *nested = std::move(expander.nested);
  return diag.refused ? json() : plain;
}

// --- building nodes from a plain tree

void ApplyRect(RectTransform& rect, const json& r, Diag& diag, const std::string& where) {
  auto vec = [](const json& v) { return Vec2{v[0].get<float>(), v[1].get<float>()}; };
  const json* offsetMin = nullptr;
  const json* offsetMax = nullptr;
  for (auto& [k, v] : r.items()) {
    bool isVecKey = k == "anchorMin" || k == "anchorMax" || k == "anchor" || k == "pivot" || k == "pos" ||
                    k == "size" || k == "scale" || k == "offsetMin" || k == "offsetMax";
    if (isVecKey && !IsVec2(v)) {
      diag.Error(where + "rect \"" + k + "\" is not a pair of numbers [x, y]");
      continue;
    }
    if (k == "anchorMin")
      rect.anchorMin = vec(v);
    else if (k == "anchorMax")
      rect.anchorMax = vec(v);
    else if (k == "anchor")
      rect.anchorMin = rect.anchorMax = vec(v);
    else if (k == "pivot")
      rect.pivot = vec(v);
    else if (k == "pos")
      rect.anchoredPosition = vec(v);
    else if (k == "size")
      rect.sizeDelta = vec(v);
    else if (k == "scale")
      rect.localScale = vec(v);
    else if (k == "offsetMin")
      offsetMin = &v;
    else if (k == "offsetMax")
      offsetMax = &v;
    else if (k == "rotation") {
      if (v.is_number())
        rect.localRotation = v.get<float>();
      else
        diag.Error(where + "rect \"rotation\" is not a number");
    } else
      diag.Warning(where + "unknown rect key \"" + k + "\" ignored");
  }
  // Offsets depend on the anchors and size, so they come last.
  if (offsetMin) rect.SetOffsetMin(vec(*offsetMin));
  if (offsetMax) rect.SetOffsetMax(vec(*offsetMax));
}

struct PendingFields {
  Component* component;
  const json* fields;
  std::string where;
  std::string type;
};

void Build(Node& node, const json& n, const std::string& prefab, const std::string& path,
           std::vector<PendingFields>& pending, Diag& diag) {
  std::string where = Where(prefab, path);
  ApplyRect(node.rect(), n["rect"], diag, where);
  for (auto& c : n["components"]) {
    std::string type = c["type"];
    std::string source = c["source"];
    auto component = ComponentRegistry::Create(type);
    if (!component) {
      diag.Error(where + "unknown component type \"" + type + "\"" +
                 (source != prefab ? " (from " + source + ")" : ""));
      continue;
    }
    if (!c["enabled"].get<bool>()) component->SetEnabled(false);
    Component* raw = component.get();
    node.AttachComponent(std::move(component));
    pending.push_back({raw, &c["fields"], where, type});
  }
  for (auto& ch : n["children"]) {
    Node* child = node.AddChild(ch["name"].get<std::string>());
    child->SetActive(ch["active"].get<bool>());
    Build(*child, ch, prefab, path + "/" + ch["name"].get<std::string>(), pending, diag);
  }
}

// Builds an inactive tree whose components have read their fields; the root's own active flag
// is returned in `active` for the caller to apply once the tree is where it belongs.
std::unique_ptr<Node> BuildTree(const Prefab& prefab, Diag& diag, bool& active) {
  std::shared_ptr<const Prefab::Expansion> expansion = prefab.Expanded(diag);
  if (!expansion) return nullptr;
  const json& plain = expansion->plain;
  auto root = std::make_unique<Node>(plain["name"].get<std::string>());
  root->SetActive(false);
  std::vector<PendingFields> pending;
  Build(*root, plain, prefab.path(), plain["name"].get<std::string>(), pending, diag);
  // Fields are read once every node exists, so a component may refer to its children.
  for (auto& p : pending) {
    try {
      p.component->ReadFields(*p.fields);
    } catch (const std::exception& e) {
      diag.Error(p.where + "component " + p.type + " cannot read its fields: " + e.what());
    }
  }
  active = plain["active"].get<bool>();
  return root;
}

// Whether arrays and objects of the JSON text (comments allowed) nest deeper than `limit`; one
// pass, brackets inside texts and comments not counted.
bool DeeperThan(std::string_view text, int limit) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = text.find('\n', i);
      if (i == std::string_view::npos) return false;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i = text.find("*/", i + 2);
      if (i == std::string_view::npos) return false;
      ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

void Collect(const json& n, const std::string& path, PrefabReport& report) {
  report.nodes.push_back(path);
  for (auto& c : n["components"])
    report.components.push_back({path, c["type"].get<std::string>(), c["fields"], c["enabled"].get<bool>()});
  for (auto& ch : n["children"]) {
    std::string name = ch["name"];
    Collect(ch, path == "." ? name : path + "/" + name, report);
  }
}

}  // namespace

std::shared_ptr<Prefab> Prefab::Parse(std::string path, std::string_view text, std::string* error) {
  nlohmann::json root;
  // The reader keeps its own stack, but copying, comparing and freeing a tree recurse: nesting
  // is bounded before anything is read.
  if (DeeperThan(text, kMaxJsonDepth)) {
    if (error)
      *error = "JSON arrays and objects are nested more than " + std::to_string(kMaxJsonDepth) + " deep";
    return nullptr;
  }
  try {
    root = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    if (error) *error = std::string("malformed JSON: ") + e.what();
    return nullptr;
  } catch (const nlohmann::json::exception& e) {
    // A number past what a double holds (1e400) is refused here, not carried as infinity.
    if (error) *error = std::string("malformed JSON: ") + e.what();
    return nullptr;
  }
  if (!root.is_object()) {
    if (error) *error = "the top of a prefab must be a JSON object (one node)";
    return nullptr;
  }
  return std::make_shared<Prefab>(std::move(path), std::move(root));
}

std::shared_ptr<const Prefab::Expansion> Prefab::Expanded(Diag& diag) const {
  // The tree kept is good while every prefab it took in is still the one loaded under its path
  // (a prefab read again, or dropped and read again, is expanded again).
  if (expansion_) {
    bool current = true;
    for (auto& [path, was] : expansion_->nested) {
      // One dropped since is read again by the expansion, not here (a file gone is reported once).
      std::shared_ptr<Prefab> kept = was.lock();
      if (!kept || Resources::Load<Prefab>(path) != kept) {
        current = false;
        break;
      }
    }
    if (current) return expansion_;
    expansion_.reset();
  }
  auto fresh = std::make_shared<Expansion>();
  fresh->plain = ExpandBounded(*this, diag, &fresh->nested);
  if (fresh->plain.is_null()) return nullptr;
  // Only a tree expanded without a word said is kept: one with problems is expanded (and its
  // problems logged) at every instance, as before.
  if (diag.errors.empty() && diag.warnings.empty()) expansion_ = fresh;
  return fresh;
}

std::unique_ptr<Node> Prefab::Instantiate(std::string_view path) {
  auto prefab = Resources::Load<Prefab>(path);
  return prefab ? prefab->Instantiate() : nullptr;
}

Node* Prefab::Instantiate(std::string_view path, Node& parent) {
  auto prefab = Resources::Load<Prefab>(path);
  return prefab ? prefab->Instantiate(parent) : nullptr;
}

std::unique_ptr<Node> Prefab::Instantiate() const {
  Diag diag;
  bool active = true;
  auto root = BuildTree(*this, diag, active);
  if (root) root->SetActive(active);
  return root;
}

Node* Prefab::Instantiate(Node& parent) const {
  Diag diag;
  bool active = true;
  auto root = BuildTree(*this, diag, active);
  if (!root) return nullptr;
  Node* placed = parent.AddChild(std::move(root));
  placed->SetActive(active);
  return placed;
}

PrefabReport Prefab::Inspect(std::string_view path) {
  PrefabReport report;
  report.path = std::string(path);
  if (!Resources::Exists(path, AssetType::Prefab)) {
    report.errors.push_back("no prefab at " + report.path);
    return report;
  }
  auto prefab = Resources::Load<Prefab>(path);
  if (!prefab) {
    report.errors.push_back("prefab " + report.path + " cannot be loaded (see the log)");
    return report;
  }
  report.loaded = true;
  Diag diag;
  diag.log = false;
  nlohmann::json plain = ExpandBounded(*prefab, diag);
  if (!plain.is_null()) Collect(plain, ".", report);
  // Building runs the component factories and field readers, which find problems of their own.
  Diag buildDiag;
  buildDiag.log = false;
  bool active = true;
  BuildTree(*prefab, buildDiag, active);
  report.errors = diag.errors;
  report.warnings = diag.warnings;
  for (auto& e : buildDiag.errors)
    if (std::find(report.errors.begin(), report.errors.end(), e) == report.errors.end())
      report.errors.push_back(e);
  return report;
}

std::vector<PrefabReport> Prefab::InspectAll(std::string_view folder) {
  std::vector<PrefabReport> out;
  for (auto& path : Resources::List(folder, AssetType::Prefab)) out.push_back(Inspect(path));
  return out;
}

// --- PrefabReport

std::vector<const PrefabComponentInfo*> PrefabReport::ComponentsOfType(std::string_view type) const {
  std::vector<const PrefabComponentInfo*> out;
  for (auto& c : components)
    if (c.type == type) out.push_back(&c);
  return out;
}

std::vector<const PrefabComponentInfo*> PrefabReport::ComponentsAt(std::string_view nodePath) const {
  std::vector<const PrefabComponentInfo*> out;
  for (auto& c : components)
    if (c.nodePath == nodePath) out.push_back(&c);
  return out;
}

bool PrefabReport::HasNode(std::string_view name) const {
  // Node::FindDeep finds a name when some node's path ends with it, below the root.
  if (name.empty()) return false;
  std::string tail = "/" + std::string(name);
  for (auto& p : nodes)
    if (p == name || (p.size() > tail.size() && p.ends_with(tail))) return true;
  return false;
}

}  // namespace engine
