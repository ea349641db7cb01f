/*
 * Cuts rich text after a number of visible characters. Both public functions walk the bytes the
 * same way: a tag that ReadTag recognises is passed over uncounted, and otherwise CharLength gives
 * the size of one UTF-8 character. The reveal copies as it walks and keeps a stack of open tag
 * names to close at the cut.
 */
#include "engine/tween/RichTextReveal.h"

#include <vector>

namespace engine {
namespace {

struct Tag {
  size_t length = 0;   // bytes, brackets included
  std::string name;    // "b", "i", "color", "size"
  bool closing = false;
};

// Reads a tag the text engine understands at `i` (which holds '<'); length 0 when none.
Tag ReadTag(std::string_view s, size_t i) {
  Tag t;
  size_t end = s.find('>', i);
  if (end == std::string_view::npos) return t;
  std::string_view body = s.substr(i + 1, end - i - 1);
  bool closing = !body.empty() && body[0] == '/';
  if (closing) body.remove_prefix(1);
  std::string_view name = body.substr(0, body.find('='));
  bool hasValue = name.size() != body.size();
  if (name == "b" || name == "i") {
    if (hasValue) return t;
  } else if (name == "color" || name == "size") {
    // An opening color or size needs a value: a body of "size=" is 5 bytes against a name of 4, so
    // it is refused and shown as plain characters.
    if (!closing && (!hasValue || body.size() == name.size() + 1)) return t;
    if (closing && hasValue) return t;
  } else {
    return t;
  }
  t.length = end - i + 1;
  t.name = std::string(name);
  t.closing = closing;
  return t;
}

// Judged by the lead byte alone: 0xE4 gives 3. A stray continuation byte counts as one character,
// so the walk always moves on.
size_t CharLength(unsigned char c) { return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1; }

}  // namespace

size_t VisibleCharCount(std::string_view text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      Tag t = ReadTag(text, i);
      if (t.length) {
        i += t.length;
        continue;
      }
    }
    i += CharLength(static_cast<unsigned char>(text[i]));
    ++n;
  }
  return n;
}

std::string RevealRichText(std::string_view text, size_t visible) {
  if (visible >= VisibleCharCount(text)) return std::string(text);
  std::string out;
  std::vector<std::string> open;
  size_t shown = 0;
  // Stops once the count is met, so a closing tag right after the last shown character is not
  // copied; the final loop supplies it.
  for (size_t i = 0; i < text.size() && shown < visible;) {
    if (text[i] == '<') {
      Tag t = ReadTag(text, i);
      if (t.length) {
        out.append(text.substr(i, t.length));
        if (!t.closing) {
          open.push_back(t.name);
        } else {
          // Drops the innermost open tag of that name, even if others were opened after it.
          for (size_t k = open.size(); k-- > 0;)
            if (open[k] == t.name) {
              open.erase(open.begin() + long(k));
              break;
            }
        }
        i += t.length;
        continue;
      }
    }
    size_t len = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
    out.append(text.substr(i, len));
    i += len;
    ++shown;
  }
  for (size_t k = open.size(); k-- > 0;) out += "</" + open[k] + ">";
  return out;
}

}  // namespace engine
