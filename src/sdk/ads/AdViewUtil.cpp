#include "sdk/ads/AdViewUtil.h"

#include "engine/Engine.h"
#include "engine/Node.h"

namespace sdk::ads {

float PixelsPerUnit() {
  float s = engine::Engine::Get().canvasScale();
  return s > 0 ? s : 1.f;
}

void PlaceLocal(engine::Node& node, float x, float y, float w, float h) {
  node.rect().Place({0, 0}, {0, 0}, {x, y}, {w, h});
}

void PlaceAtPixels(engine::Node& node, float x, float y, float w, float h) {
  float k = PixelsPerUnit();
  PlaceLocal(node, x / k, y / k, w / k, h / k);
}

}  // namespace sdk::ads
