/*
 * Turns panel values into names and back through one table built from the same list as the enum.
 */
#include "game/core/EnumUIType.h"

namespace game {
namespace {
using E = EnumUIType;
constexpr engine::EnumName<E> kNames[] = {AC_ENUM_UI_TYPES(AC_ENUM_NAME)};
}  // namespace

std::string EnumUITypeName(EnumUIType ui) {
  const std::string_view name = engine::NameIn<E>(kNames, ui);
  return name.empty() ? std::to_string(int(ui)) : std::string(name);
}

std::optional<EnumUIType> EnumUITypeFromName(std::string_view name) {
  return engine::ValueIn<E>(kNames, name);
}

const std::vector<EnumUIType>& AllPanelTypes() {
  // Built on the first call and shared afterwards; the order is that of AC_ENUM_UI_TYPES, so new
  // rows must keep it sorted.
  static const std::vector<EnumUIType> all = [] {
    std::vector<EnumUIType> v;
    for (auto& [e, n] : kNames)
      if (e != E::none) v.push_back(e);
    return v;
  }();
  return all;
}

}  // namespace game
