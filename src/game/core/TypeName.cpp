/*
 * Demangles a type's runtime name and cuts the namespaces out of it; the two string types are
 * answered directly, before any demangling.
 */
#include "game/core/TypeName.h"

#include <cctype>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

namespace game {
namespace {

// Drops every "ns::" qualifier, also inside template arguments.
std::string StripQualifiers(std::string_view full) {
  static constexpr std::string_view kAnonymous = "(anonymous namespace)::";
  std::string cleaned(full);
  // Must go before the loop: its closing parenthesis would start a new segment and survive the
  // cut.
  for (size_t at; (at = cleaned.find(kAnonymous)) != std::string::npos;) cleaned.erase(at, kAnonymous.size());
  full = cleaned;
  std::string out;
  size_t segmentStart = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      // Cuts the output back to the start of the current identifier: "std::vector<game::Foo>"
      // becomes "vector<Foo>", since '<' began a new segment after 7 characters.
      out.resize(segmentStart);
      ++i;
      continue;
    }
    out.push_back(c);
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80))
      segmentStart = out.size();
  }
  return out;
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
  if (type == typeid(std::string)) return "string";
  if (type == typeid(std::string_view)) return "string_view";
  int status = 0;
  // The demangler allocates with malloc, so free must release the buffer.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && name ? name.get() : type.name();
  return StripQualifiers(full);
}

}  // namespace game
