// Text and art are rasterised at the window's own density; drawn at fractions of an output pixel
// (layout math at a scale of 2/3 or 1/2 gives those) the driver's filtering would smear every
// edge over two pixels, and the window (and the browser's page, which draws the same way) would
// differ from the software renderer's pictures on every glyph and icon edge.
#include <SDL.h>
#include <gtest/gtest.h>

#include "TestWindow.h"

#include "engine/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

uint8_t At(const PixelBuffer& px, int x, int y, int channel) {
  return px.rgba[(size_t(y) * px.width + x) * 4 + channel];
}

}  // namespace

TEST(Window, PicturesAtTheirOwnSizeLandOnWholePixels) {
  // 720x1280 shows the 1080x1920 screen at 2/3, 540x960 at 1/2.
  for (Vec2i size : {Vec2i{720, 1280}, Vec2i{540, 960}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    auto window = OpenTestWindow(size);
    if (!window) return;
    SdlRenderer* r = GlRenderer(*window);
    if (!r) GTEST_SKIP() << "no GL in this display";
    r->BeginFrame(Color{0, 0, 0, 255});
    const float k = r->pixelScale();
    ASSERT_GT(k, 0.f);
    // A checkerboard of black and white pixels, as sharp as a picture gets.
    constexpr int n = 24;
    PixelBuffer board{n, n, std::vector<uint8_t>(n * n * 4, 255)};
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        if ((x + y) % 2)
          for (int c = 0; c < 3; ++c) board.rgba[(size_t(y) * n + x) * 4 + c] = 0;
    auto sprite = Sprite::FromPixels("board", board);
    auto tex = sprite->TextureFor(*r, {n, n});
    ASSERT_TRUE(tex);
    // At its own size in output pixels, at logical positions that fall between pixels, and with
    // the float error layout leaves.
    const Rect at[] = {{100.4f, 200.7f, n / k, n / k}, {301.3f, 401.1f, n / k + 1e-4f, n / k - 1e-4f}};
    for (const Rect& dst : at) r->DrawTexture(*tex, {0, 0, float(n), float(n)}, dst, Color::White());
    // Two stretched pieces side by side, meeting between pixels (as a nine-slice's do).
    r->FillRect({0, 1000, 1080, 200}, Color{0, 0, 0, 255});
    PixelBuffer white{4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)};
    auto piece = Sprite::FromPixels("white", white);
    auto wt = piece->TextureFor(*r, {4, 4});
    ASSERT_TRUE(wt);
    r->DrawTexture(*wt, {0, 0, 4, 4}, {100.2f, 1050.3f, 200.45f, 90.8f}, Color::White());
    r->DrawTexture(*wt, {0, 0, 4, 4}, {300.65f, 1050.3f, 150.3f, 90.8f}, Color::White());
    PixelBuffer px;
    ASSERT_TRUE(r->ReadPixels(px));
    r->EndFrame();

    for (const Rect& dst : at) {
      // Every pixel of the board is a texel, black or white: none is a blend of two.
      const int x0 = int(std::lround(dst.x * k)), y0 = int(std::lround(dst.y * k));
      int blended = 0, wrong = 0;
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
          const uint8_t v = At(px, x0 + x, y0 + y, 0);
          if (v != 0 && v != 255) ++blended;
          else if ((v == 0) != bool((x + y) % 2)) ++wrong;
        }
      EXPECT_EQ(blended, 0) << "pixels smeared between two texels at " << dst.x << "," << dst.y;
      EXPECT_EQ(wrong, 0) << "texels not where the board's corner was rounded to";
    }
    // The two pieces cover their row without a seam.
    const int row = int((1050.3f + 45) * k);
    const int from = int(std::lround(100.2f * k)), to = int(std::lround((300.65f + 150.3f) * k));
    int dark = 0;
    for (int x = from; x < to; ++x) dark += At(px, x, row, 0) != 255;
    EXPECT_EQ(dark, 0) << "pixels not white between the two pieces";
    EXPECT_EQ(At(px, from - 1, row, 0), 0);
    EXPECT_EQ(At(px, to, row, 0), 0);
  }
}
