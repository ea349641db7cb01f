/*
 * Reads typed values from a prefab's JSON fields and finds the nodes those fields name. Each
 * reader fetches its value through Field and returns true only when it has written the output; a
 * missing or null field is passed over silently, while an unusable one is logged. The tree
 * functions serve PartRef, which resolves a path with ResolveNodePath and later checks with
 * PartReachable that the node is still there.
 */
#include "engine/ui/UiFields.h"

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

void Complain(const char* key, const char* expected) {
  Log::Warning(std::string("prefab field \"") + key + "\" should be " + expected);
}

// The pointer leads into `j`, so it is good only while that object lives unchanged.
const nlohmann::json* Field(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace

namespace fields {

bool Read(const nlohmann::json& j, const char* key, bool& out) {
  const auto* v = Field(j, key);
  if (!v) return false;
  if (v->is_boolean()) {
    out = v->get<bool>();
    return true;
  }
  if (v->is_number()) {
    out = v->get<double>() != 0;
    return true;
  }
  Complain(key, "true or false");
  return false;
}

bool Read(const nlohmann::json& j, const char* key, int& out) {
  const auto* v = Field(j, key);
  if (!v) return false;
  if (v->is_number()) {
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    out = int(v->get<double>());
    return true;
  }
  Complain(key, "a number");
  return false;
}

bool Read(const nlohmann::json& j, const char* key, float& out) {
  const auto* v = Field(j, key);
  if (!v) return false;
  if (v->is_number()) {
    out = v->get<float>();
    return true;
  }
  Complain(key, "a number");
  return false;
}

bool Read(const nlohmann::json& j, const char* key, std::string& out) {
  const auto* v = Field(j, key);
  if (!v) return false;
  if (v->is_string()) {
    out = v->get<std::string>();
    return true;
  }
  if (v->is_number()) {
    // A bare number is accepted as text in its JSON form, so 5 becomes "5".
    out = v->dump();
    return true;
  }
  Complain(key, "a text");
  return false;
}

bool Read(const nlohmann::json& j, const char* key, Vec2& out) {
  const auto* v = Field(j, key);
  if (!v) return false;
  if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    return true;
  }
  // Both keys are checked first because operator[] on a const JSON object must not be given a
  // missing key.
  if (v->is_object() && v->contains("x") && v->contains("y") && (*v)["x"].is_number() && (*v)["y"].is_number()) {
    out = {(*v)["x"].get<float>(), (*v)["y"].get<float>()};
    return true;
  }
  Complain(key, "[x, y]");
  return false;
}

bool Read(const nlohmann::json& j, const char* key, Color& out) {
  const auto* v = Field(j, key);
  if (!v) return false;
  if (v->is_string()) {
    std::string s = v->get<std::string>();
    Color c;
    // Parsed into a local so that a failed parse cannot disturb `out`.
    if (ParseHexColor(s.c_str(), s.size(), c)) {
      out = c;
      return true;
    }
  } else if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
    float comp[4] = {1, 1, 1, 1};
    bool ok = true, bytes = false;
    for (size_t i = 0; i < v->size(); ++i) {
      if (!(*v)[i].is_number()) ok = false;
      else {
        comp[i] = (*v)[i].get<float>();
        // One component above 1 switches the whole colour to the byte scale: [1, 1, 1] is white,
        // but in [200, 1, 1] each 1 means 1 of 255.
        if (comp[i] > 1) bytes = true;
      }
    }
    if (ok) {
      // The default alpha of 1 would be almost transparent on the byte scale.
      if (bytes && v->size() == 3) comp[3] = 255;
      float k = bytes ? 1.f : 255.f;
      // Unit values are scaled and rounded: 0.5 gives 127.5 + 0.5 = 128. The clamp brings 1.0,
      // which gives 255.5, back to 255 and keeps negatives out of the uint8_t conversion.
      auto to8 = [&](float f) { return uint8_t(std::clamp(f * k + (bytes ? 0.f : 0.5f), 0.f, 255.f)); };
      out = {to8(comp[0]), to8(comp[1]), to8(comp[2]), to8(comp[3])};
      return true;
    }
  }
  Complain(key, "a colour such as \"#RRGGBBAA\"");
  return false;
}

bool Read(const nlohmann::json& j, const char* key, TextAlign& out) {
  const auto* v = Field(j, key);
  if (!v) return false;
  if (v->is_string() && ParseTextAlign(v->get<std::string>(), out)) return true;
  Complain(key, "an alignment such as \"MiddleCenter\"");
  return false;
}

bool ReadEnum(const nlohmann::json& j, const char* key, std::initializer_list<const char*> names, int& out) {
  const auto* v = Field(j, key);
  if (!v) return false;
  if (v->is_string()) {
    std::string s = v->get<std::string>();
    int i = 0;
    for (const char* n : names) {
      if (s == n) {
        out = i;
        return true;
      }
      ++i;
    }
  } else if (v->is_number_integer()) {
    int i = v->get<int>();
    if (i >= 0 && i < int(names.size())) {
      out = i;
      return true;
    }
  }
  std::string expected = "one of";
  for (const char* n : names) expected += std::string(" ") + n;
  Complain(key, expected.c_str());
  return false;
}

}  // namespace fields

bool ParseTextAlign(std::string_view name, TextAlign& out) {
  // The order must match TextAlign, since the index is cast to it. Text::Draw also splits the
  // value into column and row: MiddleRight is 5, so column 5 % 3 = 2 and row 5 / 3 = 1.
  static const char* kNames[] = {"UpperLeft",  "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                 "MiddleRight", "LowerLeft",  "LowerCenter", "LowerRight"};
  for (int i = 0; i < 9; ++i)
    if (name == kNames[i]) {
      out = TextAlign(i);
      return true;
    }
  return false;
}

Node* ResolveNodePath(Node* from, std::string_view path) {
  if (!from) return nullptr;
  // Each leading "../" climbs one level, and climbing past the root finds nothing. This moves the
  // starting point without confining the search, which may still go on to higher ancestors.
  while (path.substr(0, 3) == "../") {
    from = from->parent();
    if (!from) return nullptr;
    path.remove_prefix(3);
  }
  // "../" leaves an empty path and gives the parent; "../.." climbs once here and once more for
  // the remaining "..", giving the grandparent.
  if (path.empty() || path == "." || path == "..") return path == ".." ? from->parent() : from;
  if (Node* n = from->FindDeep(path)) return n;
  // Going up one ancestor at a time lets the nearest match win when a name occurs in several
  // branches.
  for (Node* a = from->parent(); a; a = a->parent()) {
    if (a->name() == path) return a;
    if (Node* n = a->FindDeep(path)) return n;
  }
  return nullptr;
}

namespace {
bool InSubtree(const Node* root, const Node* target) {
  if (root == target) return true;
  for (auto& ch : root->children())
    if (InSubtree(ch.get(), target)) return true;
  return false;
}
}  // namespace

bool PartReachable(const Node* from, const Node* target) {
  if (!from || !target) return false;
  // The flag can be read here because `target` is `from` itself, which the caller holds; elsewhere
  // `target` is only compared.
  if (from == target) return !from->destroyed();
  if (InSubtree(from, target)) return true;
  // Above: ancestors and their other branches.
  const Node* prev = from;
  for (const Node* a = from->parent(); a; prev = a, a = a->parent()) {
    if (a == target) return true;
    for (auto& ch : a->children())
      if (ch.get() != prev && InSubtree(ch.get(), target)) return true;
  }
  return false;
}

uint64_t PartRefFrame() { return Time::clock() ? Time::frameCount() : ~uint64_t(0); }
// A null owner gives a null node, from which ResolveNodePath finds nothing.
Node* OwnerNode(const Component* owner) { return owner ? owner->node() : nullptr; }

}  // namespace engine
