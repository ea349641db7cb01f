#include "game/core/PanelRegistry.h"

#include "engine/ui/RegisterUi.h"
#include "game/core/ButtonEx.h"
#include "game/core/DropDownEx.h"
#include "game/core/InputFieldEx.h"
#include "game/core/HudManager.h"
#include "game/core/LoginPanel.h"
#include "game/core/MessagePanel.h"
#include "game/core/SliderEx.h"
#include "game/core/TextEx.h"
#include "game/core/ToastManager.h"
#include "game/core/ToggleEx.h"
#include "game/core/VersionManager.h"

namespace game {
namespace {
std::vector<PanelRegistry::Entry>& Table() {
  static std::vector<PanelRegistry::Entry> t;
  return t;
}
}  // namespace

void PanelRegistry::Add(EnumUIType ui, const std::string& typeName) {
  for (auto& e : Table())
    if (e.ui == ui) {
      e.typeName = typeName;
      return;
    }
  Table().push_back({ui, typeName});
}

const std::vector<PanelRegistry::Entry>& PanelRegistry::All() { return Table(); }

const PanelRegistry::Entry* PanelRegistry::Find(EnumUIType ui) {
  for (auto& e : Table())
    if (e.ui == ui) return &e;
  return nullptr;
}

void RegisterCoreComponents() {
  using engine::ComponentRegistry;
  engine::RegisterUiComponents();
  ComponentRegistry::Register<ButtonEx>("ButtonEx");
  ComponentRegistry::Register<ToggleEx>("ToggleEx");
  ComponentRegistry::Register<SliderEx>("SliderEx");
  ComponentRegistry::Register<TextEx>("TextEx");
  ComponentRegistry::Register<DropDownEx>("DropDownEx");
  ComponentRegistry::Register<InputFieldEx>("InputFieldEx");
  ComponentRegistry::Register<ToastSample>("ToastSample");
  ComponentRegistry::Register<HudSample>("HudSample");
  ComponentRegistry::Register<VersionManager>("VersionManager");
  PanelRegistry::Register<LoginPanel>(EnumUIType::LoginPanel, "LoginPanel");
  PanelRegistry::Register<AgreementPanel>(EnumUIType::AgreementPanel, "AgreementPanel");
  PanelRegistry::Register<MessagePanel>(EnumUIType::MessagePanel, "MessagePanel");
}

}  // namespace game
