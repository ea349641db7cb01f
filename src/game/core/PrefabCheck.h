#pragma once
#include <string>
#include <vector>

#include "game/core/PanelRegistry.h"

namespace engine {
class Node;
class Prefab;
}  // namespace engine

namespace game {

// The check that every control a panel or list item looks up is in its prefab with the kind it
// expects. Each function builds the prefab under `parent`, binds the class's controls while
// watching every lookup, destroys the instance again and answers one line per problem (none
// when the prefab fits its class), for instance
//   ItemSample looks up "Ratio", which is not in UiSample/ItemSample
std::vector<std::string> CheckPanelPrefab(const PanelRegistry::Entry& panel, const engine::Prefab& prefab,
                                          engine::Node& parent);
std::vector<std::string> CheckSamplePrefab(const PanelRegistry::SampleEntry& sample,
                                           const engine::Prefab& prefab, engine::Node& parent);

// Both checks over every registered panel (UiPanel/<name>) and sample (UiSample/<name>).
std::vector<std::string> CheckRegisteredPrefabs(engine::Node& parent);

}  // namespace game
