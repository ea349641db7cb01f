#pragma once
#include <string>
#include <string_view>

namespace engine {

// Typing effects over rich text. Tags (<b>, <i>, <color=..>, <size=..> and their closings)
// are never split and never counted; anything else, a lone '<' included, is a character.

// How many characters a reader sees in `text`.
size_t VisibleCharCount(std::string_view text);
// The first `visible` characters of `text` with every tag met on the way, and the tags still
// open at that point closed in order. `visible` at or past the end gives `text` itself.
std::string RevealRichText(std::string_view text, size_t visible);

}  // namespace engine
