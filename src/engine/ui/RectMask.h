#pragma once
#include "engine/Component.h"

namespace engine {

// Clips the drawing and the pointer hits of its node's children to the node's rectangle.
// The traversal of the UI system does the work; the component only marks the node.
class RectMask : public Component {};

}  // namespace engine
