/*
 * Keeps two process-wide lists, panels keyed by EnumUIType and samples keyed by name, which the
 * Register templates fill and other code reads by linear scan. Registering a key again updates its
 * entry in place, so each key appears once and the order of first registration is kept.
 * RegisterCoreComponents puts the framework's own controls, samples and message panel in.
 */
#include "game/core/PanelRegistry.h"

#include "engine/Log.h"
#include "engine/ui/RegisterUi.h"
#include "game/core/ButtonEx.h"
#include "game/core/DropDownEx.h"
#include "game/core/HudManager.h"
#include "game/core/InputFieldEx.h"
#include "game/core/MessageData.h"
#include "game/core/MessagePanel.h"
#include "game/core/SliderEx.h"
#include "game/core/TextEx.h"
#include "game/core/ToastManager.h"
#include "game/core/ToggleEx.h"
#include "game/core/VersionManager.h"

namespace game {
namespace {
// A function-local static is built on the first call, so registration works even from another
// file's static initialiser.
std::vector<PanelRegistry::Entry>& Table() {
  static std::vector<PanelRegistry::Entry> t;
  return t;
}
std::vector<PanelRegistry::SampleEntry>& SampleTable() {
  static std::vector<PanelRegistry::SampleEntry> t;
  return t;
}
}  // namespace

void PanelRegistry::Add(EnumUIType ui, const std::string& typeName, OpenDataReader openData) {
  // A repeated registration without a reader keeps the one already there, so it does not wipe what
  // SetOpenData installed.
  for (auto& e : Table())
    if (e.ui == ui) {
      e.typeName = typeName;
      if (openData) e.openData = std::move(openData);
      return;
    }
  Table().push_back({ui, typeName, std::move(openData)});
}

void PanelRegistry::AddSample(SampleEntry entry) {
  for (auto& e : SampleTable())
    if (e.name == entry.name) {
      // Unlike Add, this replaces the whole entry, `find` included.
      e = std::move(entry);
      return;
    }
  SampleTable().push_back(std::move(entry));
}

void PanelRegistry::CheckName(EnumUIType ui, const std::string& typeName) {
  // A mismatch is only logged: Register then goes on with the enum's name, so the wrong name never
  // enters the table.
  if (typeName != EnumUITypeName(ui))
    engine::Log::Error("PanelRegistry: " + typeName + " is registered as " + EnumUITypeName(ui));
}

void PanelRegistry::SetOpenData(EnumUIType ui, OpenDataReader openData) {
  // Without an entry for `ui` the reader is dropped, so the panel must be registered first. An
  // empty reader clears the old one here.
  for (auto& e : Table())
    if (e.ui == ui) e.openData = std::move(openData);
}

const std::vector<PanelRegistry::Entry>& PanelRegistry::All() { return Table(); }

const PanelRegistry::Entry* PanelRegistry::Find(EnumUIType ui) {
  // The pointer is into the vector, so it holds only until a later registration makes the vector
  // grow.
  for (auto& e : Table())
    if (e.ui == ui) return &e;
  return nullptr;
}

const std::vector<PanelRegistry::SampleEntry>& PanelRegistry::Samples() { return SampleTable(); }

void RegisterCoreComponents() {
  using engine::ComponentRegistry;
  engine::RegisterUiComponents();
  ComponentRegistry::Register<ButtonEx>("ButtonEx");
  ComponentRegistry::Register<ToggleEx>("ToggleEx");
  ComponentRegistry::Register<SliderEx>("SliderEx");
  ComponentRegistry::Register<TextEx>("TextEx");
  ComponentRegistry::Register<DropDownEx>("DropDownEx");
  ComponentRegistry::Register<InputFieldEx>("InputFieldEx");
  ComponentRegistry::Register<VersionManager>("VersionManager");
  PanelRegistry::RegisterSample<ToastSample>("ToastSample");
  PanelRegistry::RegisterSample<HudSample>("HudSample");
  PanelRegistry::Register<MessagePanel>(EnumUIType::MessagePanel, [](const std::string& text) -> std::any {
    // A one-button notice with the ID as its text.
    MessageData data;
    data.Content = text;
    data.ishasRightButton = true;
    // The any holds a shared_ptr<MessageData>, and any_cast matches types exactly, so the receiver
    // must ask for that type and not for a plain MessageData.
    return std::make_shared<MessageData>(std::move(data));
  });
}

}  // namespace game
