/*
 * Turns marked-up UTF-8 text into positioned lines of styled pieces. Parsing cleans the text,
 * splits it into tokens, pairs the tags and yields runs of one look. Layout then cuts the runs
 * into atoms, fills lines from them in layout units, and measures the result again in pixels to
 * place each piece. Inside the layout, text is held as byte ranges into the runs, so these must
 * stay unchanged until it returns. Widths and heights come only from the TextMeasure passed in.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine::text {

// --- UTF-8

char32_t NextCodePoint(std::string_view s, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  // Read without a bounds check, so the caller must make sure that `pos` is inside the string.
  unsigned char c = byte(pos);
  if (c < 0x80) {
    ++pos;
    return c;
  }
  int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  // `pos + extra` is the index of the last byte needed, so a sequence cut short by the end of the
  // string is refused here, before the loop reads it.
  if (extra < 0 || pos + size_t(extra) >= s.size()) {
    ++pos;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07. For E4 BD A0 the value
  // goes 0x4, 0x13D, 0x4F60.
  char32_t cp = c & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char cc = byte(pos + i);
    if ((cc & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so a good character behind it survives: E4 41 reads as
      // U+FFFD, then 'A'.
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  // C0 AF would decode to 0x2F, below kMin[1], so it is refused; the AF left over then reads as a
  // second U+FFFD.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return 0xFFFD;
  }
  pos += size_t(extra) + 1;
  return cp;
}

// Does not check the value: it relies on getting a code point such as NextCodePoint returns.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

std::string Sanitise(std::string_view s) {
  std::string out;
  // Only a first guess: an invalid byte grows to the three bytes of U+FFFD.
  out.reserve(s.size());
  size_t pos = 0;
  while (pos < s.size()) {
    char32_t cp = NextCodePoint(s, pos);
    if (cp == '\r') {
      // Drops the '\r' and lets the next round read the '\n', so the pair gives one line break,
      // not two.
      if (pos < s.size() && s[pos] == '\n') continue;
      cp = '\n';
    } else if (cp == '\t') {
      cp = ' ';
    }
    AppendUtf8(out, cp);
  }
  return out;
}

// --- character classes

bool IsBreakAnywhere(char32_t c) {
  // U+3000 is left out between the first two ranges because it is a space, which IsSpace handles.
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3001 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x2600 && c <= 0x27BF) || (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing = U",.;:?!)]}%、。，．：；？！）］〉》」』】〕”’…ー々～·・";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"([{（［〈《「『【〔“‘";
  return kOpening.find(c) != std::u32string_view::npos;
}

constexpr char32_t kWordJoiner = 0x2060;

// A no-break space (U+00A0) is not listed, so it stays inside its word.
bool IsSpace(char32_t c) { return c == ' ' || c == 0x3000; }

// --- rich text

namespace {

// The values index the stacks in MatchTags and kClosing in SplitRichText, so the order must stay
// the same in all three.
enum class TagKind { Bold, Colour, Size };

struct Token {
  enum Type { Text, Open, Close } type = Text;
  TagKind tag = TagKind::Bold;
  std::string text;  // the text, or the tag as written
  Color colour;
  int size = 0;
  // Set by MatchTags on both partners; a tag without it is shown as text.
  bool matched = false;
};

bool ParseSize(std::string_view v, int& out) {
  // Four digits at most keep `n` from overflowing. "0036" gives 36, while "0" and "1001" fail the
  // range check below; `out` is written only on success.
  if (v.empty() || v.size() > 4) return false;
  int n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > 1000) return false;
  out = n;
  return true;
}

// Names must match exactly, in lower case and without spaces. On false the token may be half
// filled, and Tokenise drops it.
bool ParseTag(std::string_view body, Token& t) {
  auto opens = [&](std::string_view name) { return body.substr(0, name.size()) == name; };
  if (body == "b") {
    t.type = Token::Open;
    t.tag = TagKind::Bold;
  } else if (body == "/b") {
    t.type = Token::Close;
    t.tag = TagKind::Bold;
  } else if (body == "/color") {
    t.type = Token::Close;
    t.tag = TagKind::Colour;
  } else if (body == "/size") {
    t.type = Token::Close;
    t.tag = TagKind::Size;
  } else if (opens("color=")) {
    std::string_view v = body.substr(6);
    if (!ParseHexColor(v.data(), v.size(), t.colour)) return false;
    t.type = Token::Open;
    t.tag = TagKind::Colour;
  } else if (opens("size=")) {
    if (!ParseSize(body.substr(5), t.size)) return false;
    t.type = Token::Open;
    t.tag = TagKind::Size;
  } else {
    return false;
  }
  return true;
}

std::vector<Token> Tokenise(std::string_view s) {
  std::vector<Token> tokens;
  std::string text;
  auto flush = [&] {
    if (text.empty()) return;
    Token t;
    t.text = std::move(text);
    tokens.push_back(std::move(t));
    // A moved-from string has unspecified contents, so it must be cleared before more text is
    // added.
    text.clear();
  };
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      size_t close = s.find('>', i + 1);
      size_t next = s.find('<', i + 1);
      Token t;
      // A '<' that meets another '<' before its '>' is plain text: in "a<b<b>" only the second one
      // starts a tag.
      if (close != std::string_view::npos && (next == std::string_view::npos || next > close) &&
          ParseTag(s.substr(i + 1, close - i - 1), t)) {
        flush();
        t.text = std::string(s.substr(i, close - i + 1));
        tokens.push_back(std::move(t));
        i = close + 1;
        continue;
      }
    }
    text += s[i++];
  }
  flush();
  return tokens;
}

// An opening pairs with the next closing of its kind that no later opening took first.
void MatchTags(std::vector<Token>& tokens) {
  // One stack per kind lets tags of different kinds overlap, as in "<b><size=20>x</b></size>".
  std::vector<size_t> open[3];
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    auto& stack = open[int(t.tag)];
    if (t.type == Token::Open) {
      stack.push_back(i);
    } else if (t.type == Token::Close && !stack.empty()) {
      // The closing takes the nearest opening still free, so in "<b><b>x</b>" the first "<b>"
      // stays unmatched.
      t.matched = tokens[stack.back()].matched = true;
      stack.pop_back();
    }
  }
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view input, const TextStyle& base, bool rich) {
  std::string clean = Sanitise(input);
  std::vector<TextRun> runs;
  TextRun baseRun{"", base.color, base.fontSize, base.bold};
  if (!rich) {
    baseRun.text = std::move(clean);
    // Empty text gives no runs at all, for which LayoutText returns an empty layout.
    if (!baseRun.text.empty()) runs.push_back(std::move(baseRun));
    return runs;
  }
  std::vector<Token> tokens = Tokenise(clean);
  MatchTags(tokens);

  std::vector<Color> colours;
  std::vector<int> sizes;
  int bold = 0;
  auto current = [&] {
    TextRun r = baseRun;
    if (!colours.empty()) r.color = colours.back();
    if (!sizes.empty()) r.size = sizes.back();
    // A count rather than a flag, so closing an inner <b> leaves an outer one in force. Tags
    // cannot turn off a bold base style.
    r.bold = base.bold || bold > 0;
    return r;
  };
  auto append = [&](const std::string& text) {
    TextRun r = current();
    // Joining equal looks hides the token borders: "1<b>2" has three tokens, but the unpaired tag
    // is text, so one run comes out.
    if (!runs.empty() && runs.back().color == r.color && runs.back().size == r.size &&
        runs.back().bold == r.bold) {
      runs.back().text += text;
      return;
    }
    r.text = text;
    runs.push_back(std::move(r));
  };
  for (const Token& t : tokens) {
    if (t.type == Token::Text || !t.matched) {
      append(t.text);
      continue;
    }
    bool open = t.type == Token::Open;
    // The stacks are never popped when empty, since MatchTags marks a closing only together with
    // an opening before it.
    switch (t.tag) {
      case TagKind::Bold:
        bold += open ? 1 : -1;
        break;
      case TagKind::Colour:
        // The product is divided by 255 as integers: a tag alpha of 128 over a base alpha of 128
        // gives 64.
        if (open)
          colours.push_back(t.colour.WithAlpha(uint8_t(t.colour.a * base.color.a / 255)));
        else
          colours.pop_back();
        break;
      case TagKind::Size:
        if (open)
          sizes.push_back(t.size);
        else
          sizes.pop_back();
        break;
    }
  }
  return runs;
}

std::vector<RichPiece> SplitRichText(std::string_view text) {
  static constexpr std::string_view kClosing[3] = {"</b>", "</color>", "</size>"};
  // The text is not put through Sanitise here, so the pieces keep the caller's exact bytes.
  std::vector<Token> tokens = Tokenise(text);
  MatchTags(tokens);
  std::vector<RichPiece> pieces;
  for (Token& t : tokens) {
    RichPiece p;
    // Unmatched tags keep the default Text kind. Neighbouring text pieces are not joined, unlike
    // the runs of ParseRichText.
    if (t.type != Token::Text && t.matched) {
      p.kind = t.type == Token::Open ? RichPiece::Kind::Open : RichPiece::Kind::Close;
      p.closing = kClosing[int(t.tag)];
    }
    p.text = std::move(t.text);
    pieces.push_back(std::move(p));
  }
  return pieces;
}

std::string StripTags(std::string_view text) {
  std::string out;
  for (auto& r : ParseRichText(text, TextStyle{}, true)) out += r.text;
  return out;
}

// --- measuring without a font

float EstimateMeasure::Width(std::string_view utf8, int pixelSize, bool bold) {
  float w = 0;
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = NextCodePoint(utf8, pos);
    // U+3000 needs its own test because IsBreakAnywhere excludes it. Two Latin letters and an
    // ideograph at 20 pixels come to 2.1 * 20 = 42, or 44.1 in bold.
    w += IsBreakAnywhere(cp) || cp == 0x3000 ? 1.f : 0.55f;
  }
  return w * pixelSize * (bold ? 1.05f : 1.f);
}

FontMetrics EstimateMeasure::Metrics(int pixelSize, bool) {
  return {0.8f * pixelSize, 0.2f * pixelSize, 1.2f * pixelSize};
}

// --- layout

namespace {

// A half-open byte range in the text of `runs[run]`, cut at character borders.
struct Seg {
  size_t run;
  size_t begin, end;
};

// The unit the Breaker places. A word has several segments when its style changes inside it; a
// newline has none.
struct Atom {
  enum Kind { Word, Space, Newline } kind = Word;
  std::vector<Seg> segs;
  size_t run = 0;
};

void AddSeg(std::vector<Seg>& segs, const Seg& s) {
  // Touching ranges are merged so that a stretch of one run becomes one piece to measure and draw.
  // A dropped word joiner leaves a gap, which keeps its two sides apart.
  if (!segs.empty() && segs.back().run == s.run && segs.back().end == s.begin)
    segs.back().end = s.end;
  else
    segs.push_back(s);
}

std::vector<Atom> Atomise(const std::vector<TextRun>& runs) {
  std::vector<Atom> atoms;
  // This state lives across runs, so a change of style alone does not end a word.
  bool wordOpen = false;
  bool glued = false;  // a word joiner (U+2060) came since the last character
  char32_t prev = 0;
  for (size_t r = 0; r < runs.size(); ++r) {
    std::string_view s = runs[r].text;
    size_t pos = 0;
    while (pos < s.size()) {
      size_t begin = pos;
      char32_t cp = NextCodePoint(s, pos);
      Seg seg{r, begin, pos};
      if (cp == kWordJoiner) {
        glued = true;  // no break here, and nothing drawn
        continue;
      }
      if (cp == '\n' || IsSpace(cp)) {
        wordOpen = false;
        prev = 0;
        Atom a;
        a.kind = cp == '\n' ? Atom::Newline : Atom::Space;
        a.run = r;
        if (a.kind == Atom::Space) a.segs.push_back(seg);
        atoms.push_back(std::move(a));
        continue;
      }
      // One side must be a break-anywhere character. "好,ok" stays whole, because the ASCII comma
      // may not start a line and is not such a character itself; with the full-width comma a break
      // before 'o' is allowed.
      bool breakHere = wordOpen && !glued && (IsBreakAnywhere(prev) || IsBreakAnywhere(cp)) &&
                       !NoBreakBefore(cp) && !NoBreakAfter(prev);
      glued = false;
      if (!wordOpen || breakHere) {
        Atom a;
        a.run = r;
        atoms.push_back(std::move(a));
        wordOpen = true;
      }
      AddSeg(atoms.back().segs, seg);
      prev = cp;
    }
  }
  return atoms;
}

// Fills lines greedily. The height limit and line spacing must be set before Run, which is meant
// for one pass over the atoms of the same `runs`.
struct Breaker {
  Breaker(const std::vector<TextRun>& r, float l, TextMeasure& m) : runs(r), limit(l), measure(m) {}
  const std::vector<TextRun>& runs;
  float limit;  // units; <= 0 means no wrapping
  TextMeasure& measure;
  float heightLimit = 0;  // units; lines starting at or past it are not made (<= 0: no limit)
  float lineSpacing = 1;
  float height = 0;  // of the lines made, in units
  bool full = false;  // the lines made reach the height limit
  bool stopped = false;  // and text was left over

  struct Line {
    std::vector<Seg> segs;
    size_t run;  // whose size an empty line takes
  };
  std::vector<Line> lines;
  // `cur` is the line being filled. `pending` holds the spaces since its last word, which join the
  // line only when more text follows on it.
  std::vector<Seg> cur, pending;
  float curW = 0, pendingW = 0;
  bool paragraphStart = true;
  size_t lastRun = 0;

  int PixelSize(size_t run) const { return std::max(1, runs[run].size); }
  float Width(const Seg& s) {
    return measure.Width(std::string_view(runs[s.run].text).substr(s.begin, s.end - s.begin),
                         PixelSize(s.run), runs[s.run].bold);
  }
  float Width(const std::vector<Seg>& segs) {
    float w = 0;
    for (auto& s : segs) w += Width(s);
    return w;
  }
  bool Fits(float w) const { return limit <= 0 || w <= limit; }

  void Flush(bool newParagraph) {
    // Returns without clearing `cur`, so that the end of Run can still see text that found no
    // line.
    if (full) return;
    lines.push_back({cur, cur.empty() ? lastRun : cur.front().run});
    if (heightLimit > 0) {
      // The line's height as the layout gives it, at one pixel per unit.
      float skip = 0;
      for (const Seg& s : cur) skip = std::max(skip, measure.Metrics(PixelSize(s.run), runs[s.run].bold).lineSkip);
      if (cur.empty()) skip = measure.Metrics(PixelSize(lines.back().run), runs[lines.back().run].bold).lineSkip;
      height += skip * lineSpacing;
      // Tested after the line is added, so the last line may reach past the limit. With a limit of
      // 50 and lines of 24, lines start at 0, 24 and 48, and the third sets `full`.
      full = height >= heightLimit;
    }
    cur.clear();
    // Spaces waiting at the line end are dropped here, so they add no width.
    pending.clear();
    curW = pendingW = 0;
    paragraphStart = newParagraph;
  }
  void Take(const std::vector<Seg>& segs, float w) {
    for (auto& s : pending) AddSeg(cur, s);
    for (auto& s : segs) AddSeg(cur, s);
    curW += pendingW + w;
    pending.clear();
    pendingW = 0;
  }
  // A word wider than a whole line goes in character by character.
  void BreakWord(const Atom& a) {
    for (const Seg& seg : a.segs) {
      std::string_view s = runs[seg.run].text;
      size_t pos = seg.begin;
      while (pos < seg.end) {
        // The Flush in Run just before this call, or the one below, may have made the last line
        // allowed.
        if (full) {
          stopped = true;
          return;
        }
        size_t begin = pos;
        NextCodePoint(s, pos);
        Seg one{seg.run, begin, pos};
        float w = Width(one);
        // With a limit of 50, five characters 20 wide go in as 2, 2 and 1. On an empty line the
        // character is taken even if it does not fit, so the loop advances in a box narrower than
        // one character.
        if (!Fits(curW + pendingW + w)) {
          if (!cur.empty())
            Flush(false);
          else
            pending.clear(), pendingW = 0;
        }
        Take({one}, w);
      }
    }
  }

  void Run(const std::vector<Atom>& atoms) {
    for (const Atom& a : atoms) {
      if (full) {
        stopped = true;
        return;
      }
      lastRun = a.run;
      if (a.kind == Atom::Newline) {
        Flush(true);
        continue;
      }
      float w = Width(a.segs);
      if (a.kind == Atom::Space) {
        if (cur.empty() && !paragraphStart) continue;  // the space a line was broken at
        for (auto& s : a.segs) AddSeg(pending, s);
        pendingW += w;
        continue;
      }
      if (Fits(curW + pendingW + w)) {
        Take(a.segs, w);
        continue;
      }
      if (!cur.empty()) {
        Flush(false);
        // The fresh line has no waiting spaces, so the word is tested alone.
        if (Fits(w)) {
          Take(a.segs, w);
          continue;
        }
      }
      BreakWord(a);
    }
    if (full && !cur.empty()) stopped = true;  // taken after the last line that fits
    // The last line has no newline to end it. Text ending in '\n' therefore gets an empty line
    // after it, unless the height is used up.
    Flush(false);
  }
};

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, float scale, float maxWidth, TextAlign align,
                      float lineSpacing, TextMeasure& measure, float maxHeight) {
  TextLayout layout;
  std::vector<Atom> atoms = Atomise(runs);
  if (atoms.empty() || scale <= 0) return layout;
  // Lines break by widths in units (the font at one pixel per unit), whatever the scale: hinting
  // makes widths at other sizes a little off proportion, and a label must break the same way
  // on every screen and as measured. Half a unit of slack lets a measured width fit again.
  Breaker breaker(runs, maxWidth > 0 ? maxWidth + 0.5f : 0.f, measure);
  breaker.heightLimit = maxHeight;
  breaker.lineSpacing = lineSpacing;
  breaker.Run(atoms);
  layout.cut = breaker.stopped;
  // Rounds to whole pixel sizes, at least 1: 28 units at 0.667 is 18.68, drawn at 19.
  auto px = [&](size_t run) { return std::max(1, int(std::lround(runs[run].size * scale))); };

  float top = 0, widest = 0, bottom = 0;
  for (auto& line : breaker.lines) {
    LaidLine out;
    FontMetrics m{};
    auto widen = [&](const FontMetrics& f) {
      m.ascent = std::max(m.ascent, f.ascent);
      m.descent = std::max(m.descent, f.descent);
      m.lineSkip = std::max(m.lineSkip, f.lineSkip);
    };
    float x = 0;
    for (const Seg& s : line.segs) {
      const TextRun& run = runs[s.run];
      LaidPiece p;
      p.text = run.text.substr(s.begin, s.end - s.begin);
      p.pixelSize = px(s.run);
      p.bold = run.bold;
      p.color = run.color;
      p.x = x;
      // Measured again at the drawn size, so a line can come out slightly wider than the limit
      // times the scale.
      p.width = measure.Width(p.text, p.pixelSize, p.bold);
      p.y = measure.Metrics(p.pixelSize, p.bold).ascent;  // made relative to the baseline below
      x += p.width;
      widen(measure.Metrics(p.pixelSize, p.bold));
      out.pieces.push_back(std::move(p));
    }
    if (out.pieces.empty()) widen(measure.Metrics(px(line.run), runs[line.run].bold));
    out.width = x;
    out.top = top;
    out.height = m.lineSkip * lineSpacing;
    // The tallest ascent sets one baseline for all pieces: with ascents of 16 and 32 on the first
    // line it lies at 32, and the pieces start at y 16 and 0.
    out.baseline = top + m.ascent;
    for (auto& p : out.pieces) p.y = out.baseline - p.y;
    widest = std::max(widest, x);
    // With tight spacing the glyphs hang below the line box. Ascent 16, descent 4 and skip 24 at
    // spacing 0.5 give a box of 12, but the bottom is 20.
    bottom = std::max(bottom, std::max(top + out.height, out.baseline + m.descent));
    top += out.height;
    layout.lines.push_back(std::move(out));
  }
  // A second pass, since the widest line is known only now. Shifts are whole pixels: a line of 61
  // in 100 at a fraction of 0.5 moves by 20.
  float frac = HorizontalFraction(align);
  for (auto& line : layout.lines) {
    float dx = std::round((widest - line.width) * frac);
    for (auto& p : line.pieces) p.x += dx;
  }
  layout.size = {widest, bottom};
  return layout;
}

std::vector<std::string> LineTexts(const TextLayout& layout) {
  std::vector<std::string> out;
  // An empty line gives an empty string, so the indices match those of `layout.lines`.
  for (auto& line : layout.lines) {
    std::string s;
    for (auto& p : line.pieces) s += p.text;
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace engine::text
