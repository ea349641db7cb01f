#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// Reads a float cell of a table in plain or exponent form, surrounding spaces allowed.
bool ParseCellFloat(std::string_view text, float& out);

}  // namespace game
