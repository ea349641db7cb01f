#include "engine/tween/RichTextReveal.h"

#include <vector>

#include "engine/text/RichText.h"

namespace engine {
namespace {

using text::RichPiece;

size_t CountChars(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); text::NextCodePoint(s, i)) ++n;
  return n;
}

}  // namespace

size_t VisibleCharCount(std::string_view text) {
  size_t n = 0;
  for (const RichPiece& p : text::SplitRichText(text))
    if (p.kind == RichPiece::Kind::Text) n += CountChars(p.text);
  return n;
}

std::string RevealRichText(std::string_view text, size_t visible) {
  std::vector<RichPiece> pieces = text::SplitRichText(text);
  size_t total = 0;
  for (const RichPiece& p : pieces)
    if (p.kind == RichPiece::Kind::Text) total += CountChars(p.text);
  if (visible >= total) return std::string(text);
  std::string out;
  std::vector<std::string_view> open;  // the closings still owed, innermost last
  size_t shown = 0;
  for (const RichPiece& p : pieces) {
    if (shown >= visible) break;
    if (p.kind == RichPiece::Kind::Open) {
      out += p.text;
      open.push_back(p.closing);
    } else if (p.kind == RichPiece::Kind::Close) {
      out += p.text;
      for (size_t k = open.size(); k-- > 0;)
        if (open[k] == p.closing) {
          open.erase(open.begin() + long(k));
          break;
        }
    } else {
      size_t i = 0;
      for (; i < p.text.size() && shown < visible; ++shown) text::NextCodePoint(p.text, i);
      out.append(p.text, 0, i);
    }
  }
  for (size_t k = open.size(); k-- > 0;) out += open[k];
  return out;
}

}  // namespace engine
