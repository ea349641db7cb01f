#pragma once
#include <string>

#include "engine/Math.h"

namespace engine {
class Node;
}

namespace game {

// Pooled feedback objects (toasts, pop-up texts) come from the named object pool and go back.
engine::Node* TakeSample(const std::string& folder, const std::string& name, engine::Node* parent, engine::Vec2 pos);
void ReturnSample(engine::Node* sample);

}  // namespace game
