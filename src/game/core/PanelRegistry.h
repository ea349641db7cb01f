#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/core/EnumUIType.h"

namespace game {

class UiSample;

// Which panel class each panel's asset carries, and which list item (sample) class each sample
// prefab carries. Registering a class here also makes it known to prefabs, and puts its prefab
// under the check that every control it looks up exists.
class PanelRegistry {
 public:
  // Turns the ID of the scenario command `open PANEL ID` into the data the panel's callers hand
  // it (an ad kind, a card id, a level's HurdleData, ...). An empty result means "no such ID".
  using OpenDataReader = std::function<std::any(const std::string& id)>;

  struct Entry {
    EnumUIType ui;
    std::string typeName;
    OpenDataReader openData;  // empty: the panel takes no data
  };
  struct SampleEntry {
    std::string name;  // the class name, and the prefab's name below UiSample/
    std::function<UiSample*(engine::Node&)> find;
  };

  // A panel class, named after its identifier (UiPanel/<name> carries a component of that name).
  template <class T>
  static void Register(EnumUIType ui, OpenDataReader openData = {}) {
    engine::ComponentRegistry::Register<T>(EnumUITypeName(ui));
    Add(ui, EnumUITypeName(ui), std::move(openData));
  }
  // The older form that names the class again; the name must be the identifier's.
  template <class T>
  static void Register(EnumUIType ui, const std::string& typeName) {
    CheckName(ui, typeName);
    Register<T>(ui);
  }
  // A list item class whose prefab is UiSample/<name>.
  template <class T>
  static void RegisterSample(const std::string& name) {
    engine::ComponentRegistry::Register<T>(name);
    AddSample({name, [](engine::Node& n) -> UiSample* { return n.GetComponent<T>(); }});
  }
  // Sets (or replaces) how `open PANEL ID` reads its ID for a registered panel.
  static void SetOpenData(EnumUIType ui, OpenDataReader openData);

  static const std::vector<Entry>& All();
  static const Entry* Find(EnumUIType ui);
  static const std::vector<SampleEntry>& Samples();

 private:
  static void Add(EnumUIType ui, const std::string& typeName, OpenDataReader openData);
  static void AddSample(SampleEntry entry);
  static void CheckName(EnumUIType ui, const std::string& typeName);
};

// Registers the core framework's controls, samples and panels.
void RegisterCoreComponents();

}  // namespace game
