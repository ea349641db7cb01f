#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "Pixels.h"
#include "engine/Log.h"
#include "engine/platform/Window.h"
#include "engine/text/TextEngine.h"

using namespace engine;

namespace {

int ErrorLines() {
  return int(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                           [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

TextStyle Style(int size = 20, Color c = Color::White()) {
  TextStyle s;
  s.fontSize = size;
  s.color = c;
  s.align = TextAlign::UpperLeft;
  return s;
}

class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(TextEngine::DefaultFonts().front()))
      GTEST_SKIP() << "the game's font is not installed";
  }
  TextEngine text;
  NullRenderer null{{100, 100}};
};

TEST_F(Text, TheSameLabelIsRasterisedOnce) {
  const TextImage* a = text.Render(null, "观看广告", Style(), 0, 1);
  ASSERT_NE(a, nullptr);
  TexturePtr first = a->texture;
  const TextImage* b = text.Render(null, "观看广告", Style(), 0, 1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->texture, first);
  EXPECT_EQ(text.rasterisations(), 1u);
}

TEST_F(Text, EveryInputOfTheLabelIsPartOfTheCacheKey) {
  text.Render(null, "观看广告", Style(), 0, 1);
  size_t n = text.rasterisations();
  text.Render(null, "观看广告!", Style(), 0, 1);
  EXPECT_EQ(text.rasterisations(), ++n) << "text";
  text.Render(null, "观看广告", Style(24), 0, 1);
  EXPECT_EQ(text.rasterisations(), ++n) << "size";
  text.Render(null, "观看广告", Style(20, Color{255, 0, 0, 255}), 0, 1);
  EXPECT_EQ(text.rasterisations(), ++n) << "colour";
  text.Render(null, "观看广告", Style(), 30, 1);
  EXPECT_EQ(text.rasterisations(), ++n) << "width";
  text.Render(null, "观看广告", Style(), 0, 2);
  EXPECT_EQ(text.rasterisations(), ++n) << "scale";
  NullRenderer other({100, 100});
  text.Render(other, "观看广告", Style(), 0, 1);
  EXPECT_EQ(text.rasterisations(), ++n) << "renderer";
  text.Render(null, "观看广告", Style(), 0, 1);
  EXPECT_EQ(text.rasterisations(), n) << "the first is still cached";
  text.ClearCache();
  text.Render(null, "观看广告", Style(), 0, 1);
  EXPECT_EQ(text.rasterisations(), ++n) << "after clearing";
}

TEST_F(Text, TheCacheForgetsTheLeastRecentlyUsedLabelsFirst) {
  text.Render(null, "keep", Style(), 0, 1);
  for (int i = 0; i < 600; ++i) {
    text.Render(null, "label " + std::to_string(i), Style(), 0, 1);
    if (i % 100 == 0) text.Render(null, "keep", Style(), 0, 1);
  }
  size_t n = text.rasterisations();
  text.Render(null, "keep", Style(), 0, 1);
  EXPECT_EQ(text.rasterisations(), n);
  text.Render(null, "label 0", Style(), 0, 1);
  EXPECT_EQ(text.rasterisations(), n + 1);
}

// Ads come and go with labels of their own: the labels of closed ones are let go at the end of a
// frame once the kept labels pass the idle budget, while what every frame draws stays cached and a
// screen just left, within the budget, comes back without new rasterisations.
TEST_F(Text, LabelsNoLongerDrawnGoAtTheFrameEndOverTheIdleBudget) {
  auto real = CreateOffscreenRenderer({8, 8});
  size_t biggest = 0;
  auto frame = [&](int i, bool withScreen) {
    text.Render(*real, "每帧都画", Style(), 0, 1);
    // A big label, most of a megabyte, not drawn again.
    if (const TextImage* ad = text.Render(*real, "广告 " + std::to_string(i), Style(100), 0, 2))
      biggest = std::max(biggest, ad->texture->bytes());
    if (withScreen)
      for (int k = 0; k < 4; ++k) text.Render(*real, "界面 " + std::to_string(k), Style(), 0, 1);
    text.EndFrame();
  };
  frame(0, true);
  for (int i = 1; i < 3; ++i) frame(i, false);
  frame(3, true);
  EXPECT_EQ(text.rasterisations(), 6u + 3u) << "the screen left two frames ago came back from the cache";

  size_t most = 0;
  for (int i = 4; i < 40; ++i) {
    frame(i, false);
    most = std::max(most, text.imageBytes());
  }
  ASSERT_GT(biggest, 256u << 10);
  // Bounded by the idle budget and the last two frames' labels, far below the cache's cap.
  EXPECT_LE(most, TextEngine::kIdleImageBytes + 3 * biggest);
  size_t n = text.rasterisations();
  text.Render(*real, "每帧都画", Style(), 0, 1);
  EXPECT_EQ(text.rasterisations(), n) << "drawn every frame, never let go";
  text.Render(*real, "广告 4", Style(100), 0, 2);
  EXPECT_EQ(text.rasterisations(), n + 1) << "an old ad's label was let go";
}

// A dialog handed a flood of text (a 60k-character message) once took gigabytes: its label is
// laid out and rasterised only as far down as its box shows, and never wider than a texture.
TEST_F(Text, AFloodOfTextCostsWhatItsBoxShows) {
  auto real = CreateOffscreenRenderer({8, 8});
  std::string flood;
  for (int i = 0; i < 60000; ++i) flood += "长";
  struct Case {
    const char* what;
    std::string text;
    TextStyle style;
    float maxWidth, maxHeight;
  };
  TextStyle oneLine = Style();
  oneLine.wrap = false;
  const Case cases[] = {
      {"a wrapped flood in a dialog's box", flood, Style(), 600, 400},
      {"a flood on one line", flood, oneLine, 600, 400},
      {"an endless word", std::string(300000, 'w'), Style(), 600, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextImage* img = text.Render(*real, c.text, c.style, c.maxWidth, 1, c.maxHeight);
    ASSERT_NE(img, nullptr);
    EXPECT_LE(img->size.y, int(c.maxHeight) + 2 * 20) << "the box's lines and the one overhanging it";
    EXPECT_LE(img->size.x, 8192);
    EXPECT_LE(img->texture->bytes(), size_t(8192) * 64 * 4);
  }
  // A box that shows everything gets everything, as before.
  const TextImage* all = text.Render(*real, "长长长长\n长长", Style(), 0, 1, 1000);
  const TextImage* unbounded = text.Render(*real, "长长长长\n长长", Style(), 0, 1);
  ASSERT_NE(all, nullptr);
  ASSERT_NE(unbounded, nullptr);
  EXPECT_EQ(all->size, unbounded->size);
}

// A screen of many banners fits each headline to its box: every pixel size is a face of its own.
// Each is opened once while in use (the cache used to hold 24 and thrashed), what a piece of text
// measures is kept, and faces not used for a while are closed again.
TEST_F(Text, FacesAndWidthsAreKeptForWhatAScreenUses) {
  ASSERT_TRUE(text.hasFont());
  const size_t opened = text.counts().facesOpened;
  auto screen = [&] {
    for (int size = 17; size < 17 + 2 * 40; size += 2)  // 16 is open since the font was
      text.Measure("一刀满级爆率翻倍", Style(size), 200);
  };
  screen();
  EXPECT_EQ(text.counts().facesOpened - opened, 40u) << "one face per size";
  text.ClearCache();  // the laid-out sizes and widths go; the faces stay
  screen();
  text.EndFrame();
  EXPECT_EQ(text.counts().facesOpened - opened, 40u) << "no face opened twice";
  // A piece measured before at a size comes from the cache, not from the font.
  const size_t measured = text.counts().widthsMeasured;
  text.Measure("满", Style(17), 0);
  text.Measure("满", Style(19), 0);
  EXPECT_EQ(text.counts().widthsMeasured, measured);
  text.Measure("满", Style(18), 0);
  EXPECT_EQ(text.counts().widthsMeasured, measured + 1) << "a size not measured before";
  // Sizes no longer used close, down to the faces kept.
  for (int i = 0; i < 4; ++i) text.EndFrame();
  text.Measure("一", Style(200), 0);
  EXPECT_LE(text.counts().facesOpen, 48u);
}

TEST_F(Text, ANullRendererGetsTheSameSizeWithoutPixelWork) {
  auto real = CreateOffscreenRenderer({8, 8});
  const char* label = "观看广告\n<size=50>领取</size>奖励";
  const TextImage* drawn = text.Render(*real, label, Style(), 0, 1.5f);
  ASSERT_NE(drawn, nullptr);
  Vec2i size = drawn->size;
  const TextImage* counted = text.Render(null, label, Style(), 0, 1.5f);
  ASSERT_NE(counted, nullptr);
  EXPECT_EQ(counted->size, size);
  EXPECT_EQ(counted->texture->size(), size);
  EXPECT_EQ(text.rasterisations(), 2u);
}

TEST_F(Text, ScaleMakesTheImageCrispNotBlurred) {
  const TextImage* one = text.Render(null, "广告", Style(), 0, 1);
  ASSERT_NE(one, nullptr);
  Vec2i small = one->size;
  const TextImage* two = text.Render(null, "广告", Style(), 0, 2);
  ASSERT_NE(two, nullptr);
  EXPECT_NEAR(two->size.x, 2 * small.x, 3);
  EXPECT_NEAR(two->size.y, 2 * small.y, 3);
}

TEST_F(Text, MeasureMatchesTheRenderedSize) {
  TextStyle s = Style(30);
  const char* label = "看广告<b>领金币</b>\nclose the ad";
  for (float scale : {1.f, 0.5f, 2.f}) {
    Vec2 m = text.Measure(label, s, 0, scale);
    const TextImage* img = text.Render(null, label, s, 0, scale);
    ASSERT_NE(img, nullptr);
    EXPECT_NEAR(m.x * scale, img->size.x, 1.01f) << scale;
    EXPECT_NEAR(m.y * scale, img->size.y, 1.01f) << scale;
  }
}

TEST_F(Text, WrapsAtTheWidthAndAMeasuredWidthFitsAgain) {
  TextStyle s = Style(20);
  Vec2 one = text.Measure("观看广告领取奖励", s, 0);
  Vec2 wrapped = text.Measure("观看广告领取奖励", s, one.x / 2 + 1);
  EXPECT_LE(wrapped.x, one.x / 2 + 1);
  EXPECT_NEAR(wrapped.y, 2 * one.y, 1.f);
  // A box sized by Measure holds the same lines when the label is drawn in it.
  for (float scale : {1.f, 0.75f, 1.5f}) {
    Vec2 w = text.Measure("close the ad and collect", s, 90, scale);
    EXPECT_EQ(text.Measure("close the ad and collect", s, w.x, scale).y, w.y) << scale;
  }
  s.wrap = false;
  EXPECT_EQ(text.Measure("观看广告领取奖励", s, one.x / 2).y, one.y);
}

TEST_F(Text, ALabelBreaksTheSameWayAtEveryScale) {
  TextStyle s = Style(28);
  const char* label = "Watch the ad to collect 100 coins and close it";
  Vec2 one = text.Measure(label, s, 0);
  float lineHeight = one.y;
  // Sized to fit in units, the label stays on one line however it is scaled for the screen.
  for (float scale : {0.37f, 0.5f, 0.75f, 1.f, 1.5f, 2.f}) {
    EXPECT_NEAR(text.Measure(label, s, one.x, scale).y, lineHeight, 2.f) << scale;
    const TextImage* img = text.Render(null, label, s, one.x, scale);
    ASSERT_NE(img, nullptr);
    EXPECT_NEAR(img->size.y / scale, lineHeight, 3.f) << scale;
  }
}

// A pixel size rounded up (28 units at 0.667 is 18.67 px, drawn at 19) and hinted advances made
// such lines a few per cent wider than their box, and the box cut their first and last glyphs.
TEST_F(Text, ATextThatFitsItsBoxInUnitsFitsItAtEveryScale) {
  const char* reward =
      "恭喜获得  金币X100  钻石X5  激励视频碎片X3  全屏插屏碎片X2  半屏插屏碎片X4  Banner600_90碎片X1 ";
  struct Case {
    int fontSize;
    bool wrap;
    float box;  // units
  };
  const Case cases[] = {
      {28, true, 840}, {34, true, 840}, {40, true, 700},
      {42, true, 840}, {30, true, 500}, {28, false, 0},  // a single line in a box as wide as its measure
      {34, false, 0},
  };
  for (const Case& c : cases) {
    TextStyle s = Style(c.fontSize);
    s.wrap = c.wrap;
    s.align = TextAlign::MiddleCenter;
    const float box = c.box > 0 ? c.box : std::ceil(text.Measure("钻石X5  激励视频碎片X3", s, 0).x);
    const char* label = c.wrap ? reward : "钻石X5  激励视频碎片X3";
    const Vec2 one = text.Measure(label, s, box);
    ASSERT_LE(one.x, box + 0.5f);
    for (float scale : {2.f / 3.f, 0.37f, 0.5f, 0.75f, 1.25f}) {
      SCOPED_TRACE(::testing::Message()
                   << c.fontSize << (c.wrap ? " wrapped in " : " on one line in ") << box << " at " << scale);
      const TextImage* img = text.Render(null, label, s, box, scale);
      ASSERT_NE(img, nullptr);
      EXPECT_LE(img->units.x * scale, box * scale + 0.5f) << "drawn wider than its box";
      EXPECT_NEAR(img->units.y, one.y, 0.1f * one.y) << "the same lines";
      EXPECT_EQ(text.Measure(label, s, box, scale), img->units);
      // Where a pixel size less is a small step, it is rasterised at that size, not squeezed.
      if (scale >= 2.f / 3.f) {
        EXPECT_NEAR(img->units.x * scale, img->size.x, 1.f);
      }
    }
  }
  // A text well inside its box is drawn at its own size.
  TextStyle s = Style(28);
  const Vec2i free = text.Render(null, "广告", s, 0, 2.f / 3.f)->size;
  EXPECT_EQ(text.Render(null, "广告", s, 840, 2.f / 3.f)->size, free);
}

TEST_F(Text, TagsSetTheColoursOfTheirWords) {
  auto r = CreateOffscreenRenderer({200, 60});
  const TextImage* img = text.Render(*r, "<color=#FF0000>█</color><color=#0000FF>█</color>", Style(40), 0, 1);
  ASSERT_NE(img, nullptr);
  r->BeginFrame(Color::Black());
  r->DrawTexture(*img->texture, {0, 0, float(img->size.x), float(img->size.y)},
                 {0, 0, float(img->size.x), float(img->size.y)}, Color::White());
  r->EndFrame();
  PixelBuffer px;
  ASSERT_TRUE(r->ReadPixels(px));
  int red = 0, blue = 0, other = 0;
  for (int y = 0; y < img->size.y; ++y)
    for (int x = 0; x < img->size.x; ++x) {
      Color c = PixelAt(px, x, y);
      if (c.r > 200 && c.g < 30 && c.b < 30)
        ++red;
      else if (c.b > 200 && c.r < 30 && c.g < 30)
        ++blue;
      else if (c.g > 30)
        ++other;  // tags drawn as text would be white-ish or a different colour
    }
  EXPECT_GT(red, 100);
  EXPECT_GT(blue, 100);
  EXPECT_EQ(other, 0);
  // Red comes first, left of the blue block.
  int firstRed = -1, firstBlue = -1;
  int y = img->size.y / 2;
  for (int x = 0; x < img->size.x; ++x) {
    Color c = PixelAt(px, x, y);
    if (firstRed < 0 && c.r > 200) firstRed = x;
    if (firstBlue < 0 && c.b > 200) firstBlue = x;
  }
  EXPECT_LT(firstRed, firstBlue);
}

TEST_F(Text, BoldIsWider) {
  TextStyle s = Style(30);
  float regular = text.Measure("Collect", s, 0).x;
  s.bold = true;
  EXPECT_GT(text.Measure("Collect", s, 0).x, regular);
  EXPECT_EQ(text.Measure("<b>Collect</b>", Style(30), 0).x, text.Measure("Collect", s, 0).x);
}

TEST_F(Text, NothingToDrawGivesNoImage) {
  EXPECT_EQ(text.Render(null, "", Style(), 0, 1), nullptr);
  EXPECT_EQ(text.Render(null, "<b></b>", Style(), 0, 1), nullptr);
  EXPECT_EQ(text.Render(null, "x", Style(), 0, 0), nullptr);
  EXPECT_EQ(text.Measure("", Style(), 0), (Vec2{0, 0}));
}

TEST(TextWithoutFont, RendersNothingEstimatesAndSaysSoOnce) {
  Log::ClearMemory();
  TextEngine text({"/nonexistent/font.ttc", "/nonexistent/other.ttf"});
  NullRenderer null({10, 10});
  EXPECT_EQ(text.Render(null, "广告", Style(), 0, 1), nullptr);
  EXPECT_EQ(text.Render(null, "广告", Style(), 0, 1), nullptr);
  Vec2 m = text.Measure("广告\nab", Style(20), 0);
  EXPECT_GT(m.x, 30);
  EXPECT_GT(m.y, 40);
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_TRUE(Log::Contains("/nonexistent/font.ttc"));
  EXPECT_EQ(text.rasterisations(), 0u);
}

TEST(TextWithoutFont, AFileThatIsNoFontIsSkipped) {
  auto bogus = std::filesystem::path(AC_BINARY_DIR) / "not-a-font.ttf";
  { std::ofstream(bogus) << "hello"; }
  TextEngine text({bogus, TextEngine::DefaultFonts().front()});
  if (!std::filesystem::exists(TextEngine::DefaultFonts().front())) GTEST_SKIP();
  EXPECT_TRUE(text.hasFont());
}

}  // namespace
