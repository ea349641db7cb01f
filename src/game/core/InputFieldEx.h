#pragma once
#include "engine/ui/Text.h"  // InputField.h needs it first
#include "engine/ui/InputField.h"

namespace game {

// A text input field that notes each tap on it.
class InputFieldEx : public engine::InputField {
 public:
  void OnPointerClick(const engine::PointerData& d) override;
};

}  // namespace game
