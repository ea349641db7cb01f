#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace game {

// Builds the current occupation's skill effects (LocalData::skillContent). Placed once in the
// start-up scene; the main hub asks for a rebuild every time it opens.
class SkillManager : public engine::Behaviour {
 public:
  static SkillManager* ins;

  std::string TypeName() const override { return "SkillManager"; }
  void Awake() override;
  void OnDestroy() override;

  // A new SkillContent with the start values, then the occupation's three skills applied.
  void CheckData();

 private:
  // Stores one skill's value, at the player's level, into the field its id selects.
  void CheckSkill(int32_t SkillID);
};

}  // namespace game
