#pragma once
#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "game/core/EnumUIType.h"

namespace game {

// Which panel class each panel's asset carries. Registering a panel here also makes its class
// known to prefabs, and puts its prefab under the check that every control it looks up exists.
class PanelRegistry {
 public:
  struct Entry {
    EnumUIType ui;
    std::string typeName;
  };
  template <class T>
  static void Register(EnumUIType ui, const std::string& typeName) {
    engine::ComponentRegistry::Register<T>(typeName);
    Add(ui, typeName);
  }
  static const std::vector<Entry>& All();
  static const Entry* Find(EnumUIType ui);

 private:
  static void Add(EnumUIType ui, const std::string& typeName);
};

// Registers the core framework's controls, samples and panels.
void RegisterCoreComponents();

}  // namespace game
