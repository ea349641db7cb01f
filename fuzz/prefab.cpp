// A prefab's JSON text, read from arbitrary bytes and built: it is refused with a reason, or built
// into a tree within the prefab bounds; nothing crashes, overflows the stack or runs out of memory.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/resources/Prefab.h"

namespace {

// Depth and node count of a built tree, walked without recursion.
void Measure(const engine::Node& root, int& depth, int& nodes) {
  struct At {
    const engine::Node* node;
    int depth;
  };
  std::vector<At> todo{{&root, 0}};
  while (!todo.empty()) {
    At at = todo.back();
    todo.pop_back();
    ++nodes;
    depth = std::max(depth, at.depth);
    for (size_t i = 0; i < at.node->childCount(); ++i) todo.push_back({at.node->child(i), at.depth + 1});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsole(false);  // every refusal is logged; the fuzzer's own output is enough
    return true;
  }();
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto prefab = engine::Prefab::Parse("UiPanel/Fuzz", text, &error);
  if (!prefab) {
    if (error.empty()) std::abort();
    return 0;
  }
  auto root = prefab->Instantiate();
  if (!root) return 0;
  int depth = 0, nodes = 0;
  Measure(*root, depth, nodes);
  if (depth > engine::Prefab::kMaxNodeDepth || nodes > engine::Prefab::kMaxNodes) std::abort();
  return 0;
}
