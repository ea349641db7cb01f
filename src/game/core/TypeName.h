#pragma once
#include <string>
#include <typeinfo>

namespace game {

// A short, readable name of a C++ type for error messages: "bool", "int", "string",
// "ActionEnum" (namespaces and the standard library's template noise left out).
std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string ReadableTypeName() {
  return ReadableTypeName(typeid(T));
}

}  // namespace game
