#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/text/TextStyle.h"

// Rich-text parsing and line layout, kept free of fonts so they can be tested on their own.
namespace engine::text {

// --- UTF-8
// The code point at `pos`, advancing `pos`; an invalid byte reads as U+FFFD and advances one.
char32_t NextCodePoint(std::string_view s, size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);
// Invalid bytes become U+FFFD, "\r\n" and lone '\r' become '\n', tabs become spaces.
std::string Sanitise(std::string_view s);

// --- character classes used by the line breaker
bool IsBreakAnywhere(char32_t c);  // CJK, kana, hangul, full-width forms, symbols
bool NoBreakBefore(char32_t c);    // closing punctuation: never starts a line
bool NoBreakAfter(char32_t c);     // opening punctuation: never ends a line
bool IsSpace(char32_t c);          // a break opportunity that disappears at a line end

// --- rich text
struct TextRun {
  std::string text;
  Color color;
  int size = 36;  // units
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};

// Splits text into runs of one look. Tags: <b>, <color=#RRGGBB>, <color=#RRGGBBAA>, <size=N>
// and their closings, nested in any order. A tag counts only when it is well formed and has its
// partner (an opening with the next free closing of the same kind); any other
// "<...>" is text. A tag's colour alpha is multiplied by the base colour's, so fading the label
// fades its coloured words too. With `rich` false the whole text is one run.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool rich = true);
std::string StripTags(std::string_view text);

// The text cut where ParseRichText sees tags, so other code (the typing effect) agrees with it
// on what is a tag: each piece is text as written, or a tag that counts (a tag that does not
// count is text). The pieces joined give the text back.
struct RichPiece {
  enum class Kind { Text, Open, Close };
  Kind kind = Kind::Text;
  std::string text;
  std::string_view closing;  // the tag that closes an opening one: "</b>", "</color>", "</size>"
};
std::vector<RichPiece> SplitRichText(std::string_view text);

// --- layout
struct FontMetrics {
  float ascent = 0;    // above the baseline
  float descent = 0;   // below the baseline, positive
  float lineSkip = 0;  // baseline to baseline
};

// What the layout needs of a font, in pixels.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual float Width(std::string_view utf8, int pixelSize, bool bold) = 0;
  virtual FontMetrics Metrics(int pixelSize, bool bold) = 0;
};

// Metrics without a font: ideographs one em wide, everything else half, for estimates.
class EstimateMeasure : public TextMeasure {
 public:
  float Width(std::string_view utf8, int pixelSize, bool bold) override;
  FontMetrics Metrics(int pixelSize, bool bold) override;
};

struct LaidPiece {
  std::string text;
  float x = 0;  // left edge in the image, alignment applied
  float width = 0;
  float y = 0;  // top of the glyph box (ascent above the baseline)
  int pixelSize = 0;
  bool bold = false;
  Color color;
};

struct LaidLine {
  std::vector<LaidPiece> pieces;
  float width = 0;
  float top = 0;
  float height = 0;  // the line box: tallest line skip times line spacing
  float baseline = 0;
};

struct TextLayout {
  std::vector<LaidLine> lines;
  Vec2 size;         // pixels: the widest line by the stacked lines
  bool cut = false;  // lines past the height given were left out
};

// Lays runs out at `scale` pixels per unit. `maxWidth` (units) wraps lines when positive:
// between words at spaces, between any two CJK characters (closing punctuation stays with the
// character before it), and inside a word only when the word alone is too wide. Where lines
// break does not depend on `scale`. Each line is aligned horizontally within the widest one;
// trailing spaces of a line take no room.
// With `maxHeight` (units) positive, lines that would start at or below it are not laid out: a
// box shows no more, and a label fed a flood of text costs what its box holds, not the flood.
TextLayout LayoutText(const std::vector<TextRun>& runs, float scale, float maxWidth, TextAlign align,
                      float lineSpacing, TextMeasure& measure, float maxHeight = 0);

// The lines as plain strings, for tests and logs.
std::vector<std::string> LineTexts(const TextLayout& layout);

}  // namespace engine::text
