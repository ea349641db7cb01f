#include "game/core/UiControls.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "game/core/Services.h"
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
    if (UIManager* uiManager = Service<UIManager>()) uiManager->OpenUI(ui);
  };
}

ClickAction Closes(EnumUIType ui) {
  return [ui] {
    if (UIManager* uiManager = Service<UIManager>()) uiManager->CloseUI(ui);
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

engine::Node* UiBehaviour::FindControlNode(const std::string& name) {
  engine::Node* n = node() ? FindChildNode(name) : nullptr;
  NoteLookup(name, typeid(engine::Node), n != nullptr, n != nullptr);
  return n;
}

std::string UiBehaviour::BindControls() {
  std::string named;
  backControl_.clear();
  std::vector<std::string> misses;
  misses_ = &misses;
  for (auto& row : Controls()) {
    row.bind(*this);
    if (row.back) backControl_ = row.child;
    if (named.empty() && BackName(row.child)) named = row.child;
  }
  misses_ = nullptr;
  if (backControl_.empty()) backControl_ = named;
  if (misses.empty()) return {};
  std::string line = TypeName() + " 找不到控件 ";
  for (size_t i = 0; i < misses.size(); ++i) line += (i ? ", " : "") + misses[i];
  return line;
}

void UiBehaviour::SetLookupProbe(LookupProbe probe) { g_probe = std::move(probe); }

void UiBehaviour::NoteLookup(const std::string& name, const std::type_info& kind, bool nodeFound,
                             bool kindFound) {
  std::string kindName = ReadableTypeName(kind);
  if (g_probe) g_probe({TypeName(), name, kindName, nodeFound, kindFound});
  if (kindFound) return;
  std::string miss = name + (nodeFound ? " (不是 " + kindName + ")" : "");
  if (misses_)
    misses_->push_back(std::move(miss));
  else
    engine::Log::Error(TypeName() + " 找不到控件 " + miss);
}

void UiSample::Awake() { Bind(); }

// An ill-fitting item shown again, as a list shows the items it scrolls into view without
// filling them anew, goes straight back out: it never shows its prefab half-filled.
void UiSample::OnEnable() {
  if (bound_ && !complete_ && node()) node()->SetActive(false);
}

bool UiSample::Bind() {
  if (bound_) return complete_;
  bound_ = true;
  std::string line = BindControls();
  complete_ = line.empty();
  if (!complete_) engine::Log::Error(line);
  return complete_;
}

bool UiSample::EnsureBound() {
  if (Bind()) return true;
  // An item is built inside a list the player is looking at: an ill-fitting one is left out
  // rather than shown half-filled, and the list and the game go on.
  if (node()) node()->SetActive(false);
  return false;
}

}  // namespace game
