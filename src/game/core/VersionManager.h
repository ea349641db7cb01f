#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}

namespace game {

// Shows "V." and the application's version in the text on its own object.
class VersionManager : public engine::Behaviour {
 public:
  engine::Text* text = nullptr;
  void Start() override;
  static std::string Label();
};

}  // namespace game
