/*
 * Sets a node's rotation straight from the game clock, so uneven frames add no drift.
 */
#include "engine/ui/ImageRotator.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/ui/UiFields.h"

namespace engine {

float ImageRotator::AngleAt(double t) const {
  double a = std::fmod(double(phase) + t * double(degreesPerSecond), 360.0);
  // fmod keeps the sign of its input, so -90 has to become 270.
  return float(a < 0 ? a + 360.0 : a);
}

void ImageRotator::Update() {
  if (node()) node()->rect().localRotation = AngleAt(Time::timeDouble());
}

void ImageRotator::ReadFields(const nlohmann::json& j) {
  Component::ReadFields(j);
  fields::Read(j, "degreesPerSecond", degreesPerSecond);
  fields::Read(j, "phase", phase);
}

}  // namespace engine
