#include "game/core/UiPanel.h"

#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/ui/Button.h"

namespace game {

void UiPanel::InitPanel() {
  if (std::string line = BindControls(); !line.empty()) throw MissingControl(line);
}

bool UiPanel::OnBack() {
  if (backControl().empty()) return false;
  engine::Node* n = FindChildNode(backControl());
  auto* button = n ? n->GetComponent<engine::Button>() : nullptr;
  if (!button || !button->IsActive() || !button->IsInteractable()) return false;
  button->Press();
  return true;
}

void UiPanel::ReadFields(const nlohmann::json& fields) {
  Behaviour::ReadFields(fields);
  if (auto it = fields.find("BgAudioClip"); it != fields.end() && it->is_array()) {
    BgAudioClip.clear();
    for (auto& v : *it)
      if (v.is_string()) BgAudioClip.push_back(v.get<std::string>());
  }
}

}  // namespace game
