#pragma once
// An enum whose values have names is declared once, as a list `X(name, value)`; the enum and the
// table of its names are both made from that list, so a value cannot be added without its name.
//
//   #define AC_COLOURS(X) X(red, 1) X(green, 2)
//   enum class Colour { AC_COLOURS(AC_ENUM_VALUE) };
//   using E = Colour;
//   constexpr EnumName<E> kColourNames[] = {AC_COLOURS(AC_ENUM_NAME)};
#include <optional>
#include <span>
#include <string_view>

namespace engine {

template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

#define AC_ENUM_VALUE(name, value) name = value,
// A row of the name table, `{E::name, "name"}`, with `E` the enum's alias where it is expanded.
#define AC_ENUM_NAME(name, value) {E::name, #name},
// Enums whose names are not their identifiers are lists `X(name, "label")` instead: the values
// (numbered from 0 in list order) and the rows `{E::name, "label"}`.
#define AC_ENUM_MEMBER(name, label) name,
#define AC_ENUM_LABEL(name, label) {E::name, label},

// The name of a value, empty for a value without one.
template <class E>
constexpr std::string_view NameIn(std::span<const EnumName<E>> names, E value) {
  for (const auto& n : names)
    if (n.value == value) return n.name;
  return {};
}

template <class E>
constexpr std::optional<E> ValueIn(std::span<const EnumName<E>> names, std::string_view name) {
  for (const auto& n : names)
    if (n.name == name) return n.value;
  return std::nullopt;
}

}  // namespace engine
