#include <gtest/gtest.h>

#include <ostream>

#include "engine/text/RichText.h"
#include "engine/text/TextEngine.h"

using namespace engine;
using namespace engine::text;

namespace {

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlack = Color::Black();

struct ParseCase {
  const char* input;
  std::vector<TextRun> runs;  // base style: black, 36, regular
};

TextStyle Base() { return TextStyle{}; }

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsIntoStyledRuns) {
  EXPECT_EQ(ParseRichText(GetParam().input, Base()), GetParam().runs) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        ParseCase{"plain", {{"plain", kBlack, 36, false}}},
        ParseCase{"a<b>b</b>c",
                  {{"a", kBlack, 36, false}, {"b", kBlack, 36, true}, {"c", kBlack, 36, false}}},
        ParseCase{"<color=#FF0000>red</color>", {{"red", kRed, 36, false}}},
        ParseCase{"<color=#ff000080>half</color>", {{"half", {255, 0, 0, 128}, 36, false}}},
        ParseCase{"<size=50>big</size>", {{"big", kBlack, 50, false}}},
        ParseCase{"<b><color=#FF0000>x<size=10>y</size></color>z</b>",
                  {{"x", kRed, 36, true}, {"y", kRed, 10, true}, {"z", kBlack, 36, true}}},
        // Closings need not mirror the openings: each kind pairs on its own.
        ParseCase{"<b><color=#FF0000>x</b>y</color>", {{"x", kRed, 36, true}, {"y", kRed, 36, false}}},
        ParseCase{"<color=#FF0000>a<color=#00FF00>b</color>c</color>",
                  {{"a", kRed, 36, false}, {"b", {0, 255, 0, 255}, 36, false}, {"c", kRed, 36, false}}},
        // Unknown, malformed and unpaired tags are text.
        ParseCase{"<i>x</i>", {{"<i>x</i>", kBlack, 36, false}}},
        ParseCase{"<color=red>x</color>", {{"<color=red>x</color>", kBlack, 36, false}}},
        ParseCase{"<color=#12345>x", {{"<color=#12345>x", kBlack, 36, false}}},
        ParseCase{"<size=0>x</size>", {{"<size=0>x</size>", kBlack, 36, false}}},
        ParseCase{"<size=abc>x</size>", {{"<size=abc>x</size>", kBlack, 36, false}}},
        ParseCase{"<b>never closed", {{"<b>never closed", kBlack, 36, false}}},
        ParseCase{"stray</b>", {{"stray</b>", kBlack, 36, false}}},
        ParseCase{"1 < 2 > 0", {{"1 < 2 > 0", kBlack, 36, false}}},
        ParseCase{"<<b>x</b>", {{"<", kBlack, 36, false}, {"x", kBlack, 36, true}}},
        ParseCase{"<b >x</b>", {{"<b >x</b>", kBlack, 36, false}}}, ParseCase{"<b></b>", {}},
        ParseCase{"", {}}));

TEST(RichText, TagAlphaIsScaledByTheLabelsAlpha) {
  TextStyle faded;
  faded.color = {0, 0, 0, 128};
  auto runs = ParseRichText("<color=#FF0000>x</color>", faded);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].color, (Color{255, 0, 0, 128}));
}

TEST(RichText, PlainStyleKeepsTagsAsText) {
  auto runs = ParseRichText("<b>x</b>", Base(), false);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<b>x</b>");
  EXPECT_FALSE(runs[0].bold);
}

TEST(RichText, StripKeepsWhatThePlayerReads) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"<color=#FFD700>金币</color> x<size=48>10</size>", "金币 x10"},
      {"<b>通关</b>奖励", "通关奖励"},
      {"<b>未闭合", "<b>未闭合"},
      {"<color=#GG0000>坏颜色</color>", "<color=#GG0000>坏颜色</color>"},
      {"a\r\nb\tc", "a\nb c"},
  };
  for (auto& c : cases) EXPECT_EQ(StripRichText(c.in), c.out) << c.in;
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
  EXPECT_EQ(Sanitise("a\xff"
                     "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Sanitise("\xE4\xB8"), "\xEF\xBF\xBD\xEF\xBF\xBD");                  // cut short
  EXPECT_EQ(Sanitise("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");                  // overlong '/'
  EXPECT_EQ(Sanitise("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // surrogate
  EXPECT_EQ(Sanitise("广告★"), "广告★");
}

// --- line breaking, with a font-free measure: ideographs one em, everything else half an em.
struct BreakCase {
  const char* text;
  float maxWidth;  // pixels at size 10: a CJK character is 10, a Latin one 5.5
  std::vector<std::string> lines;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << '"' << c.text << "\" in " << c.maxWidth; }

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, BreaksWhereTheRulesAllow) {
  TextStyle style;
  style.fontSize = 10;
  EstimateMeasure m;
  auto layout = LayoutText(ParseRichText(GetParam().text, style), 1.f, GetParam().maxWidth,
                           TextAlign::UpperLeft, 1.f, m);
  EXPECT_EQ(LineTexts(layout), GetParam().lines) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaking,
    ::testing::Values(
        BreakCase{"观看广告领取奖励", 30, {"观看广", "告领取", "奖励"}},
        BreakCase{"观看广告", 0, {"观看广告"}},  // no limit, no wrapping
        // Closing punctuation never starts a line; it goes down with the character before it.
        BreakCase{"看广告。好", 30, {"看广", "告。好"}},
        BreakCase{"广告“奖励”", 30, {"广告", "“奖", "励”"}},  // and opening punctuation never ends one
        BreakCase{"close the ad", 40, {"close", "the ad"}}, BreakCase{"a  b", 100, {"a  b"}},
        BreakCase{"word   next", 30, {"word", "next"}},  // the spaces at the break take no line
        BreakCase{"abcdefghij", 23, {"abcd", "efgh", "ij"}},
        BreakCase{"x abcdefghij", 23, {"x", "abcd", "efgh", "ij"}}, BreakCase{"one\ntwo", 0, {"one", "two"}},
        BreakCase{"one\n\ntwo\n", 0, {"one", "", "two", ""}}, BreakCase{"  indented", 0, {"  indented"}},
        BreakCase{"奖励x2", 25, {"奖励", "x2"}}, BreakCase{"ok广告", 20, {"ok", "广告"}},
        // A word split by tags stays one word.
        BreakCase{"ab<b>cd</b> ef", 30, {"abcd", "ef"}}));

TEST(LineLayout, AlignsEachLineWithinTheWidest) {
  TextStyle style;
  style.fontSize = 10;
  EstimateMeasure m;
  auto runs = ParseRichText("广告广告\n广告", style);
  struct {
    TextAlign align;
    float secondLineX;
  } cases[] = {{TextAlign::UpperLeft, 0}, {TextAlign::MiddleCenter, 10}, {TextAlign::LowerRight, 20}};
  for (auto& c : cases) {
    auto layout = LayoutText(runs, 1.f, 0, c.align, 1.f, m);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.size.x, 40);
    EXPECT_FLOAT_EQ(layout.lines[1].pieces[0].x, c.secondLineX) << int(c.align);
  }
}

TEST(LineLayout, LineSpacingAndSizesSetTheHeight) {
  TextStyle style;
  style.fontSize = 10;
  EstimateMeasure m;  // line skip 1.2 em
  auto two = LayoutText(ParseRichText("a\nb", style), 1.f, 0, TextAlign::UpperLeft, 1.f, m);
  EXPECT_FLOAT_EQ(two.size.y, 24);
  auto spaced = LayoutText(ParseRichText("a\nb", style), 1.f, 0, TextAlign::UpperLeft, 2.f, m);
  EXPECT_FLOAT_EQ(spaced.size.y, 48);
  EXPECT_FLOAT_EQ(spaced.lines[1].top, 24);
  // A bigger word makes its line taller and sits on the same baseline as the small ones.
  auto mixed = LayoutText(ParseRichText("a<size=20>B</size>", style), 1.f, 0, TextAlign::UpperLeft, 1.f, m);
  ASSERT_EQ(mixed.lines.size(), 1u);
  EXPECT_FLOAT_EQ(mixed.size.y, 24);
  const auto& p = mixed.lines[0].pieces;
  ASSERT_EQ(p.size(), 2u);
  EXPECT_FLOAT_EQ(p[0].y + 8, p[1].y + 16);  // glyph top + ascent is the baseline for both
  // Scale lays out in pixels: twice the scale, twice the size.
  auto scaled = LayoutText(ParseRichText("广告", style), 2.f, 0, TextAlign::UpperLeft, 1.f, m);
  EXPECT_FLOAT_EQ(scaled.size.x, 40);
}

}  // namespace

namespace {

// Lines past the height a box shows are not laid out, so a flood of text costs what the box
// holds. At size 10 a line is 12 high (line skip 1.2 em) and a CJK character 10 wide.
struct HeightCase {
  const char* what;
  std::string text;
  float maxWidth, maxHeight, lineSpacing;
  size_t lines;
  bool cut;
};

void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.what; }

class HeightLimit : public ::testing::TestWithParam<HeightCase> {};

std::string Ideographs(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "广";
  return s;
}

TEST_P(HeightLimit, LaysOutOnlyTheLinesThatStartInsideTheBox) {
  const HeightCase& c = GetParam();
  TextStyle style;
  style.fontSize = 10;
  EstimateMeasure m;
  auto layout = LayoutText(ParseRichText(c.text, style), 1.f, c.maxWidth, TextAlign::UpperLeft, c.lineSpacing, m,
                           c.maxHeight);
  EXPECT_EQ(layout.lines.size(), c.lines);
  EXPECT_EQ(layout.cut, c.cut);
  if (c.maxHeight > 0 && !layout.lines.empty()) {
    EXPECT_LT(layout.lines.back().top, c.maxHeight) << "every line kept starts inside the box";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeightLimit,
    ::testing::Values(
        HeightCase{"no limit", Ideographs(100), 50, 0, 1, 20, false},
        HeightCase{"a box of two lines", Ideographs(100), 50, 24, 1, 2, true},
        // The line that starts inside the box is kept though its bottom overhangs.
        HeightCase{"a line and a half", Ideographs(100), 50, 18, 1, 2, true},
        HeightCase{"spaced lines are taller", Ideographs(100), 50, 24, 2, 1, true},
        HeightCase{"the text fits", Ideographs(8), 50, 100, 1, 2, false},
        HeightCase{"paragraphs count as lines", "a\nb\nc\nd\ne", 0, 30, 1, 3, true},
        HeightCase{"a flood", Ideographs(60000), 300, 120, 1, 10, true},
        HeightCase{"a flood in one word", std::string(200000, 'x'), 300, 60, 1, 5, true}));

}  // namespace
