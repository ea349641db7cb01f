#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Engine;
class Node;

// How scenarios and test harnesses find controls: the ad overlay first, then the shown
// panels from the top one down.

// The panels that are shown, top first. The game's panel manager installs its own order;
// returning nullopt (for instance while it does not exist) falls back to the default: the
// canvas children that are active, last first.
using ShownPanelsProvider = std::function<std::optional<std::vector<Node*>>(Engine&)>;
void SetShownPanelsProvider(ShownPanelsProvider provider);
std::vector<Node*> ShownPanels(Engine& engine);

// Every node that `name` (or a path "a/b") finds by Node::FindDeep's rule, in search order: the
// overlay, then the shown panels top first (a panel itself counts), each searched in
// Node::FindDeep's order. "PANEL/NAME", where PANEL is the name of a panel, searches that panel
// alone for NAME (itself a name or a path). With `activeOnly` nodes that are not active in the hierarchy
// are skipped; otherwise the canvas children that are not shown are searched last.
std::vector<Node*> FindControls(Engine& engine, std::string_view name, bool activeOnly);
// The first active node named `name`, or null.
Node* FindActiveControl(Engine& engine, std::string_view name);

// The centre of a node's rectangle in logical screen pixels.
Vec2 ScreenCentre(const Node& node);

}  // namespace engine
