#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

// Component types by name, so a prefab can name the classes of its nodes ("Image", "Button",
// "LoginPanel"). Each layer registers its types once at start-up.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static void Register(const std::string& typeName, Factory factory);
  template <class T>
  static void Register(const std::string& typeName) {
    Register(typeName, [] { return std::unique_ptr<Component>(new T()); });
  }
  static std::unique_ptr<Component> Create(const std::string& typeName);
  static bool Has(const std::string& typeName);
  static std::vector<std::string> Names();
};

}  // namespace engine
