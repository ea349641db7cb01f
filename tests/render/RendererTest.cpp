/*
 * Draws small frames with the offscreen software renderer and reads the pixels back, to check
 * fills, blending, tints, stretching, rotation, clipping and the ties between textures and
 * renderers. The Offscreen fixture gives each test a new 64x48 renderer, and its Frame helper runs
 * a whole begin, draw, end and read cycle, so pixels a test leaves alone read as kBg. Order
 * matters: pixels can be read only once a frame has ended, and the stats are looked at after the
 * frame they describe. The last tests build renderers of their own, as they need other sizes,
 * several at once or one that is destroyed early.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "Pixels.h"
#include "engine/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/SdlRenderer.h"

using namespace engine;

namespace {

constexpr Color kBg{10, 20, 30, 255};
constexpr Color kRed{255, 0, 0, 255};

class Offscreen : public ::testing::Test {
 protected:
  std::unique_ptr<Renderer> r = CreateOffscreenRenderer({64, 48});
  // Runs one whole frame over kBg and reads it back. ReadPixels is checked with EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  PixelBuffer Frame(const std::function<void(Renderer&)>& draw) {
    r->BeginFrame(kBg);
    draw(*r);
    r->EndFrame();
    PixelBuffer out;
    EXPECT_TRUE(r->ReadPixels(out));
    return out;
  }
};

TEST_F(Offscreen, IsTheSoftwareBackendOfTheAskedSize) {
  EXPECT_NE(r->name().find("software"), std::string::npos) << r->name();
  EXPECT_EQ(r->outputSize(), (Vec2i{64, 48}));
  PixelBuffer none;
  EXPECT_FALSE(r->ReadPixels(none));  // no frame finished yet
}

TEST_F(Offscreen, FillsRectanglesOpaqueAndBlended) {
  auto px = Frame([](Renderer& g) {
    g.FillRect({10, 10, 20, 10}, kRed);
    g.FillRect({40, 10, 10, 10}, Color{255, 255, 255, 128});
  });
  ASSERT_EQ(px.width, 64);
  ASSERT_EQ(px.height, 48);
  EXPECT_EQ(PixelAt(px, 0, 0), kBg);
  EXPECT_EQ(PixelAt(px, 10, 10), kRed);
  // Rectangles cover x up to but not including x + w: 10 + 20 = 30, so pixel 29 is filled and 30
  // is not.
  EXPECT_EQ(PixelAt(px, 29, 19), kRed);
  EXPECT_EQ(PixelAt(px, 30, 19), kBg);
  EXPECT_EQ(PixelAt(px, 29, 20), kBg);
  Color half = PixelAt(px, 45, 15);
  // 128/255 of white over kBg gives 10 + 245 * 0.502, about 133, for red; the tolerance takes up
  // rounding.
  EXPECT_TRUE(Near(half, Color{132, 137, 142, 255}, 3)) << half;
  EXPECT_EQ(r->stats().fills, 2);
}

TEST_F(Offscreen, TintsAndStretchesTextures) {
  auto white = r->CreateTexture(SolidPixels(4, 4, Color::White()));
  ASSERT_TRUE(white);
  EXPECT_EQ(white->size(), (Vec2i{4, 4}));
  auto px = Frame([&](Renderer& g) {
    g.DrawTexture(*white, {0, 0, 4, 4}, {0, 0, 16, 16}, Color{0, 255, 0, 255});
    g.DrawTexture(*white, {0, 0, 4, 4}, {20, 0, 8, 8}, Color{255, 0, 0, 128});
  });
  EXPECT_EQ(PixelAt(px, 8, 8), (Color{0, 255, 0, 255}));
  EXPECT_EQ(PixelAt(px, 15, 15), (Color{0, 255, 0, 255}));
  EXPECT_EQ(PixelAt(px, 16, 16), kBg);
  Color half = PixelAt(px, 24, 4);
  EXPECT_TRUE(Near(half, Color{133, 10, 15, 255}, 3)) << half;
  EXPECT_EQ(r->stats().textures, 2);
}

TEST_F(Offscreen, OneTextureInTwoTintsAndSizesDrawsBoth) {
  auto white = r->CreateTexture(SolidPixels(4, 4, Color::White()));
  for (int frame = 0; frame < 2; ++frame) {  // the second frame draws from what the first prepared
    auto px = Frame([&](Renderer& g) {
      // One source, three combinations of tint and size: a prepared copy found by its texture
      // alone would put one draw's colour or size in another's place.
      g.DrawTexture(*white, {0, 0, 4, 4}, {0, 0, 8, 8}, kRed);
      g.DrawTexture(*white, {0, 0, 4, 4}, {10, 0, 12, 12}, Color{0, 0, 255, 255});
      g.DrawTexture(*white, {0, 0, 4, 4}, {30, 0, 4, 4}, Color::White());
    });
    EXPECT_EQ(PixelAt(px, 4, 4), kRed) << frame;
    EXPECT_EQ(PixelAt(px, 20, 10), (Color{0, 0, 255, 255})) << frame;
    EXPECT_EQ(PixelAt(px, 21, 11), (Color{0, 0, 255, 255})) << frame;
    EXPECT_EQ(PixelAt(px, 22, 12), kBg) << frame;
    EXPECT_EQ(PixelAt(px, 31, 1), Color::White()) << frame;
  }
}

TEST_F(Offscreen, ATextureAtItsOwnSizeStaysSharpAtAnyPosition) {
  PixelBuffer stripes = SolidPixels(4, 1, Color::White());
  for (int x : {1, 3}) stripes.rgba[size_t(x) * 4 + 3] = 0;  // every other pixel clear
  auto t = r->CreateTexture(stripes);
  // A half-pixel position and a width a rounding error short of 4 must not resample the stripes.
  auto px = Frame([&](Renderer& g) {
    g.DrawTexture(*t, {0, 0, 4, 1}, {10.5f, 5, 3.9999f, 1}, Color::White());
  });
  // The draw at 10.5 lands on whole pixels from 11, so stripes 0 and 2 stay fully white at 11 and
  // 13 and the clear ones show kBg.
  EXPECT_EQ(PixelAt(px, 11, 5), Color::White());
  EXPECT_EQ(PixelAt(px, 12, 5), kBg);
  EXPECT_EQ(PixelAt(px, 13, 5), Color::White());
  EXPECT_EQ(PixelAt(px, 14, 5), kBg);
}

TEST_F(Offscreen, StretchedTransparentEdgesLeaveNoDarkFringe) {
  PixelBuffer edge = SolidPixels(2, 1, Color::White());
  edge.rgba[4] = edge.rgba[5] = edge.rgba[6] = edge.rgba[7] = 0;  // right texel transparent black
  auto t = r->CreateTexture(edge);
  r->BeginFrame(Color{0, 255, 0, 255});
  r->DrawTexture(*t, {0, 0, 2, 1}, {0, 0, 16, 4}, Color::White());
  r->EndFrame();
  PixelBuffer px;
  ASSERT_TRUE(r->ReadPixels(px));
  int previous = 256;
  for (int x = 0; x < 16; ++x) {
    Color c = PixelAt(px, x, 2);
    // Blending colour and alpha separately would give a midway texel of 128 at half alpha, and so
    // 64 + 127 = 191 of green.
    EXPECT_GE(c.g, 250) << x << " " << c;  // white over green never darkens green (a fringe: ~190)
    EXPECT_LE(c.r, previous) << x;         // fades out to the right
    previous = c.r;
  }
  EXPECT_EQ(PixelAt(px, 1, 2).r, 255);
  EXPECT_EQ(PixelAt(px, 15, 2).r, 0);
}

TEST_F(Offscreen, RectanglesThatTouchLeaveNoGapOrOverlap) {
  auto white = r->CreateTexture(SolidPixels(1, 1, Color::White()));
  auto px = Frame([&](Renderer& g) {
    g.FillRect({0, 0, 10.5f, 4}, kRed);
    g.FillRect({10.5f, 0, 10.5f, 4}, Color{0, 0, 255, 255});
    // At half alpha a pixel drawn twice would be denser and a missed one would show kBg; either
    // differs from pixel 0.
    g.DrawTexture(*white, {0, 0, 1, 1}, {0, 10, 10.5f, 4}, Color{128, 128, 128, 128});
    g.DrawTexture(*white, {0, 0, 1, 1}, {10.5f, 10, 10.5f, 4}, Color{128, 128, 128, 128});
  });
  for (int x = 0; x < 21; ++x) {
    Color fill = PixelAt(px, x, 2), image = PixelAt(px, x, 12);
    EXPECT_TRUE(fill == kRed || fill == (Color{0, 0, 255, 255})) << x << " " << fill;
    EXPECT_EQ(image, PixelAt(px, 0, 12)) << x;  // one layer everywhere: no gap, no double blend
  }
}

TEST_F(Offscreen, DrawsTheChosenPartOfATexture) {
  PixelBuffer two = SolidPixels(2, 1, kRed);
  two.rgba[4] = 0, two.rgba[5] = 0, two.rgba[6] = 255;  // right pixel blue
  auto t = r->CreateTexture(two);
  auto px = Frame([&](Renderer& g) { g.DrawTexture(*t, {1, 0, 1, 1}, {0, 0, 8, 8}, Color::White()); });
  EXPECT_EQ(PixelAt(px, 4, 4), (Color{0, 0, 255, 255}));
}

TEST_F(Offscreen, RotatesAboutTheCentre) {
  auto white = r->CreateTexture(SolidPixels(1, 1, Color::White()));
  // A 40x4 bar turned a quarter turn stands 4 wide and 40 tall about the same centre.
  auto px = Frame([&](Renderer& g) {
    g.DrawTexture(*white, {0, 0, 1, 1}, {12, 22, 40, 4}, Color::White(), 90);
  });
  // The bar's centre is (32, 24), so turned it covers x 30 to 34 and y 4 to 44. The points at x 14
  // and 50 lie where it was before the turn.
  EXPECT_EQ(PixelAt(px, 32, 8), Color::White());
  EXPECT_EQ(PixelAt(px, 32, 40), Color::White());
  EXPECT_EQ(PixelAt(px, 14, 24), kBg);
  EXPECT_EQ(PixelAt(px, 50, 24), kBg);
}

TEST_F(Offscreen, ClipsToTheIntersectionOfPushedRects) {
  auto px = Frame([](Renderer& g) {
    g.PushClip({0, 0, 32, 48});
    g.PushClip({16, 0, 48, 24});  // together: x 16..32, y 0..24
    g.FillRect({0, 0, 64, 48}, kRed);
    g.PopClip();
    g.FillRect({0, 40, 64, 8}, Color{0, 0, 255, 255});  // only the outer clip applies again
    g.PopClip();
    g.PopClip();  // one pop too many is ignored
    g.FillRect({60, 0, 4, 4}, Color::White());
  });
  EXPECT_EQ(PixelAt(px, 20, 10), kRed);
  // Points inside just one of the two rects: (10, 10) and (20, 30) in the first, (40, 10) in the
  // second. Each must stay kBg.
  EXPECT_EQ(PixelAt(px, 10, 10), kBg);
  EXPECT_EQ(PixelAt(px, 40, 10), kBg);
  EXPECT_EQ(PixelAt(px, 20, 30), kBg);
  EXPECT_EQ(PixelAt(px, 10, 44), (Color{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(px, 40, 44), kBg);
  EXPECT_EQ(PixelAt(px, 62, 2), Color::White());
  EXPECT_EQ(r->stats().clipped, 2);
}

TEST_F(Offscreen, DisjointClipsDrawNothing) {
  auto px = Frame([](Renderer& g) {
    // The two rects share no pixel, and an empty intersection must block drawing, not count as
    // having no clip.
    g.PushClip({0, 0, 10, 10});
    g.PushClip({20, 20, 10, 10});
    g.FillRect({0, 0, 64, 48}, kRed);
    g.PopClip();
    g.PopClip();
  });
  for (int y = 0; y < 48; y += 4)
    for (int x = 0; x < 64; x += 4) ASSERT_EQ(PixelAt(px, x, y), kBg) << x << "," << y;
}

TEST_F(Offscreen, ClipStackDoesNotLeakIntoTheNextFrame) {
  // Leaves its clip pushed, so the next frame fills fully only if the stack is emptied between
  // frames.
  Frame([](Renderer& g) { g.PushClip({0, 0, 1, 1}); });
  auto px = Frame([](Renderer& g) { g.FillRect({0, 0, 64, 48}, kRed); });
  EXPECT_EQ(PixelAt(px, 40, 40), kRed);
  EXPECT_EQ(r->stats().clipped, 0);
}

TEST(OffscreenTextures, DrawsBeyondAFramesPreparationBudgetStillLand) {
  auto r = CreateOffscreenRenderer({700, 700});
  auto white = r->CreateTexture(SolidPixels(2, 2, Color::White()));
  r->BeginFrame(kBg);  // the first frame prepares without limit
  r->EndFrame();
  r->BeginFrame(kBg);
  for (int i = 0; i < 4; ++i)  // 4 x 350x350: more new stretched pixels than one frame prepares
    r->DrawTexture(*white, {0, 0, 2, 2}, {float(i % 2) * 350, float(i / 2) * 350, 350, 350}, kRed);
  r->EndFrame();
  PixelBuffer px;
  ASSERT_TRUE(r->ReadPixels(px));
  // One point in each tile, plus (350, 350), the first pixel of the last tile, where all four
  // meet.
  for (auto [x, y] : {std::pair{10, 10}, {690, 10}, {10, 690}, {690, 690}, {350, 350}})
    EXPECT_EQ(PixelAt(px, x, y), kRed) << x << "," << y;
}

TEST(OffscreenTextures, AForeignTextureIsRefusedNotDrawn) {
  auto a = CreateOffscreenRenderer({8, 8});
  auto b = CreateOffscreenRenderer({8, 8});
  NullRenderer null({8, 8});
  auto fromB = b->CreateTexture(SolidPixels(1, 1, kRed));
  auto fromNull = null.CreateTexture(SolidPixels(1, 1, kRed));
  a->BeginFrame(kBg);
  // Textures of another software renderer and of a NullRenderer are both skipped, and the frame
  // still ends normally with kBg in place.
  a->DrawTexture(*fromB, {0, 0, 1, 1}, {0, 0, 8, 8}, Color::White());
  a->DrawTexture(*fromNull, {0, 0, 1, 1}, {0, 0, 8, 8}, Color::White());
  a->EndFrame();
  PixelBuffer px;
  ASSERT_TRUE(a->ReadPixels(px));
  EXPECT_EQ(PixelAt(px, 4, 4), kBg);
}

TEST(OffscreenTextures, ATextureMayOutliveItsRenderer) {
  TexturePtr t;
  {
    auto r = CreateOffscreenRenderer({8, 8});
    t = r->CreateTexture(SolidPixels(2, 2, kRed));
  }
  // The size must be held by the texture, as its renderer is gone by now.
  EXPECT_EQ(t->size(), (Vec2i{2, 2}));
  t.reset();  // must not touch the freed SDL renderer (ASan watches)
}

TEST(OffscreenTextures, BadPixelBuffersGiveNoTexture) {
  auto r = CreateOffscreenRenderer({8, 8});
  EXPECT_FALSE(r->CreateTexture(PixelBuffer{}));
  // Cleared after the empty buffer was tried, so the message found below comes from the short one:
  // 4x4 pixels need 64 bytes and it has 8.
  Log::ClearMemory();
  PixelBuffer shortBuffer{4, 4, std::vector<uint8_t>(8)};
  EXPECT_FALSE(r->CreateTexture(shortBuffer));
  EXPECT_TRUE(Log::Contains("cannot create a texture"));
}

TEST(OffscreenTextures, RenderersHaveDistinctIds) {
  auto a = CreateOffscreenRenderer({8, 8});
  NullRenderer b({8, 8});
  // Ids differ across kinds of renderer too, not just among those of one kind.
  EXPECT_NE(a->id(), b.id());
}

}  // namespace
