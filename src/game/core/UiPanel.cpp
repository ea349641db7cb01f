#include "game/core/UiPanel.h"

#include <nlohmann/json.hpp>

namespace game {

void UiPanel::ReadFields(const nlohmann::json& fields) {
  Behaviour::ReadFields(fields);
  if (auto it = fields.find("BgAudioClip"); it != fields.end() && it->is_array()) {
    BgAudioClip.clear();
    for (auto& v : *it)
      if (v.is_string()) BgAudioClip.push_back(v.get<std::string>());
  }
}

}  // namespace game
