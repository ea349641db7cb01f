#pragma once
// Small lookups the hub's screens share: occupation rows, sprites by name, list items under a node.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "game/core/UiControls.h"

namespace engine {
class Sprite;
}

namespace game {

class 职业;
class 技能列表;

namespace hub {

// The occupation row of `id`, or null.
const 职业* WorkRow(int32_t id);
// The skill row of `id`, or null.
const 技能列表* SkillRow(int32_t id);
// The occupation ids of the table, in table order.
std::vector<int32_t> WorkList();
// The sprite at a resource path through the resource manager; null when it does not load.
std::shared_ptr<engine::Sprite> Sprite(const std::string& path);

// Every component T below `root` (root excluded), in child order, depth first.
template <class T>
std::vector<T*> SamplesUnder(engine::Node& root) {
  std::vector<T*> out;
  auto walk = [&out](auto& self, engine::Node& n) -> void {
    for (size_t i = 0; i < n.childCount(); ++i) {
      engine::Node* c = n.child(i);
      if (T* t = c->GetComponent<T>()) out.push_back(t);
      self(self, *c);
    }
  };
  walk(walk, root);
  return out;
}

}  // namespace hub
}  // namespace game
