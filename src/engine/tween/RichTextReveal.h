#pragma once
#include <string>
#include <string_view>

namespace engine {

// Typing effects over rich text. Tags are what the text engine takes for tags (well-formed
// <b>, <color=#..>, <size=N> with their partners, engine::text::SplitRichText): they are never
// split and never counted; anything else, a lone '<' or a tag without a partner included, is
// characters, as the finished text shows them.

// How many characters a reader sees in `text`.
size_t VisibleCharCount(std::string_view text);
// The first `visible` characters of `text` with every tag met on the way, and the tags still
// open at that point closed in order. `visible` at or past the end gives `text` itself.
std::string RevealRichText(std::string_view text, size_t visible);

}  // namespace engine
