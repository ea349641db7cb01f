#include "game/core/UiPanel.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "game/core/TypeName.h"
#include "game/core/Utils.h"

namespace game {
namespace {
UiPanel::LookupProbe g_probe;
}  // namespace

void UiPanel::ReadFields(const nlohmann::json& fields) {
  Behaviour::ReadFields(fields);
  if (auto it = fields.find("BgAudioClip"); it != fields.end() && it->is_array()) {
    BgAudioClip.clear();
    for (auto& v : *it)
      if (v.is_string()) BgAudioClip.push_back(v.get<std::string>());
  }
}

engine::Node* UiPanel::FindChildNode(const std::string& name) const { return Utils::FindDeepChild(node(), name); }

void UiPanel::SetLookupProbe(LookupProbe probe) { g_probe = std::move(probe); }

void UiPanel::NoteLookup(const std::string& name, const std::type_info& kind, bool nodeFound, bool kindFound) {
  std::string kindName = ReadableTypeName(kind);
  if (g_probe) g_probe({TypeName(), name, kindName, nodeFound, kindFound});
  if (!kindFound)
    engine::Log::Error(TypeName() + " 找不到控件 " + name + (nodeFound ? " (不是 " + kindName + ")" : ""));
}

}  // namespace game
