#include "game/core/UiControls.h"

#include "engine/Log.h"
#include "game/core/TypeName.h"
#include "game/core/UIManager.h"
#include "game/core/Utils.h"

namespace game {
namespace {
UiBehaviour::LookupProbe g_probe;
}  // namespace

ClickAction Opens(EnumUIType ui, std::string log) {
  return [ui, log = std::move(log)] {
    if (!log.empty()) engine::Log::Debug(log);
    if (UIManager::Instance) UIManager::Instance->OpenUI(ui);
  };
}

ClickAction Closes(EnumUIType ui) {
  return [ui] {
    if (UIManager::Instance) UIManager::Instance->CloseUI(ui);
  };
}

engine::Node* UiBehaviour::FindChildNode(const std::string& name) const {
  if (name.empty()) return node();
  return Utils::FindDeepChild(node(), name);
}

namespace {
// The names the screens give their back and close buttons; a row so named is the back button
// unless another row is marked AsBack.
bool BackName(const std::string& child) {
  for (const char* n : {"backButton", "BackButton", "返回Button", "CloseBtn", "closeButton", "CloseButton"})
    if (child == n) return true;
  return false;
}
}  // namespace

void UiBehaviour::BindControls() {
  std::string named;
  backControl_.clear();
  for (auto& row : Controls()) {
    row.bind(*this);
    if (row.back) backControl_ = row.child;
    if (named.empty() && BackName(row.child)) named = row.child;
  }
  if (backControl_.empty()) backControl_ = named;
}

void UiBehaviour::SetLookupProbe(LookupProbe probe) { g_probe = std::move(probe); }

void UiBehaviour::NoteLookup(const std::string& name, const std::type_info& kind, bool nodeFound,
                             bool kindFound) {
  std::string kindName = ReadableTypeName(kind);
  if (g_probe) g_probe({TypeName(), name, kindName, nodeFound, kindFound});
  if (!kindFound)
    engine::Log::Error(TypeName() + " 找不到控件 " + name + (nodeFound ? " (不是 " + kindName + ")" : ""));
}

void UiSample::Awake() { EnsureBound(); }

void UiSample::EnsureBound() {
  if (bound_) return;
  bound_ = true;
  BindControls();
}

}  // namespace game
