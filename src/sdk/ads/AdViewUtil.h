#pragma once
#include "engine/Math.h"

namespace engine {
class Node;
}

namespace sdk::ads {

// Places `node` (a child of an overlay layer that fills the screen) at a rectangle given in
// screen pixels.
void PlaceAtPixels(engine::Node& node, float x, float y, float w, float h);
// Places `node` inside its parent at a rectangle in the parent's units, from the top left.
void PlaceLocal(engine::Node& node, float x, float y, float w, float h);
// Screen pixels per overlay unit.
float PixelsPerUnit();

}  // namespace sdk::ads
