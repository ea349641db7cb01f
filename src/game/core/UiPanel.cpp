#include "game/core/UiPanel.h"

#include <cxxabi.h>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace game {
namespace {
UiPanel::LookupProbe g_probe;

std::string ReadableType(const std::type_info& t) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && name ? name.get() : t.name();
  auto pos = full.rfind("::");
  return pos == std::string::npos ? full : full.substr(pos + 2);
}
}  // namespace

void UiPanel::ReadFields(const nlohmann::json& fields) {
  Behaviour::ReadFields(fields);
  if (auto it = fields.find("BgAudioClip"); it != fields.end() && it->is_array()) {
    BgAudioClip.clear();
    for (auto& v : *it)
      if (v.is_string()) BgAudioClip.push_back(v.get<std::string>());
  }
}

engine::Node* UiPanel::FindChildNode(const std::string& name) const { return node() ? node()->FindDeep(name) : nullptr; }

void UiPanel::SetLookupProbe(LookupProbe probe) { g_probe = std::move(probe); }

void UiPanel::NoteLookup(const std::string& name, const std::type_info& kind, bool nodeFound, bool kindFound) {
  std::string kindName = ReadableType(kind);
  if (g_probe) g_probe({TypeName(), name, kindName, nodeFound, kindFound});
  if (!kindFound)
    engine::Log::Error(TypeName() + " 找不到控件 " + name + (nodeFound ? " (不是 " + kindName + ")" : ""));
}

}  // namespace game
