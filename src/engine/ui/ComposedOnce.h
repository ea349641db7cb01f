#pragma once
#include "engine/Component.h"

namespace engine {

// Marks a node whose graphics and children are drawn as one picture while they stay the same (a
// banner): the traversal tells the renderer where the group begins and ends, and a renderer
// that can composes it once and draws the composed picture after that. What is seen is the same.
class ComposedOnce : public Component {};

}  // namespace engine
