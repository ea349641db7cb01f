/*
 * Keeps one process-wide map from type name to factory; Create calls the factory found, or returns
 * null for an unknown name.
 */
#include "engine/resources/ComponentRegistry.h"

#include <map>

#include "engine/Component.h"

namespace engine {
namespace {
// Built on first use, so registering during static initialisation finds the map ready.
std::map<std::string, ComponentRegistry::Factory>& Table() {
  static std::map<std::string, ComponentRegistry::Factory> t;
  return t;
}
}  // namespace

// Registering a name again replaces its factory.
void ComponentRegistry::Register(const std::string& typeName, Factory factory) { Table()[typeName] = std::move(factory); }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
  auto it = Table().find(typeName);
  return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) { return Table().count(typeName) > 0; }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Table()) out.push_back(k);
  return out;
}

}  // namespace engine
