// The shipped inventory's art and copy: icons keep to their rounded squares, Chinese copy uses
// full-width punctuation. Contact sheets of the art go to <build>/ad-screens/ for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/Paths.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageIO.h"
#include "sdk/ads/AdCatalogue.h"

using namespace sdk::ads;
namespace fs = std::filesystem;

namespace {

// The asset root comes first because the catalogue is loaded by a relative path. Reading
// errors.front() is fine with an empty list, as GoogleTest evaluates the message only when the
// check fails.
AdCatalogue Shipped() {
  engine::Paths::SetAssetRoot(AC_TEST_ASSETS);
  std::vector<std::string> errors;
  AdCatalogue c = AdCatalogue::Load("AdNetwork/advertisers.json", errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  return c;
}

// False when the file cannot be read or the SVG cannot be drawn; out is meant to be used only
// after true.
bool Rasterise(const std::string& resource, engine::Vec2i size, engine::PixelBuffer& out) {
  std::string svg;
  fs::path file = fs::path(AC_TEST_ASSETS) / "Resources" / (resource + ".svg");
  return engine::ReadFileBytes(file, svg) && engine::RasteriseSvg(svg, size, out);
}

// Copies `src` into `dst` with its top left at (x, y), over what is there.
void Blit(const engine::PixelBuffer& src, engine::PixelBuffer& dst, int x, int y) {
  // The loops clip at the right and bottom edge only, so x and y must not be negative.
  for (int j = 0; j < src.height && y + j < dst.height; ++j)
    for (int i = 0; i < src.width && x + i < dst.width; ++i) {
      const uint8_t* s = &src.rgba[size_t((j * src.width + i) * 4)];
      uint8_t* d = &dst.rgba[size_t(((y + j) * dst.width + x + i) * 4)];
      float a = s[3] / 255.f;
      // Source-over blending with colours not yet multiplied by alpha. A value of 100 with alpha
      // 128 over 236 gives 100 * 0.502 + 236 * 0.498, rounded to 168.
      for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::lround(s[c] * a + d[c] * (1 - a)));
      d[3] = 255;
    }
}

engine::PixelBuffer Sheet(int w, int h) {
  engine::PixelBuffer b;
  b.width = w;
  b.height = h;
  b.rgba.assign(size_t(w * h * 4), 236);
  return b;
}

TEST(AdArt, EveryIconKeepsItsShapesInsideItsRoundedSquare) {
  AdCatalogue c = Shipped();
  ASSERT_GT(c.advertisers().size(), 40u);
  const int S = 256, R = 56, cols = 8;
  // The row count is rounded up, so 41 icons in 8 columns take (41 + 7) / 8 = 6 rows. A cell of
  // 140 holds a 128 pixel icon with 6 pixels around it.
  engine::PixelBuffer sheet = Sheet(cols * 140, int((c.advertisers().size() + cols - 1) / cols) * 140);
  int n = 0;
  for (const Advertiser& a : c.advertisers()) {
    engine::PixelBuffer px;
    ASSERT_TRUE(Rasterise(a.icon, {S, S}, px)) << a.id;
    ASSERT_EQ(px.width, S);
    int outside = 0;
    for (int y = 0; y < S; ++y)
      for (int x = 0; x < S; ++x) {
        // Distance past the rounded square's edge (only the corners curve).
        float cx = std::clamp(x + 0.5f, float(R), float(S - R)),
              cy = std::clamp(y + 0.5f, float(R), float(S - R));
        // The clamped point is the nearest one of the inner square, and the distance to it is
        // compared with the radius. Pixel (0, 0) is 78.5 from (56, 56), so d = 22.5 and it lies
        // outside; pixel (0, 128) is 55.5 from its point, so d = -0.5 and it lies inside.
        float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - R;
        // The slack of 1.5 pixels and of alpha 8 lets the soft, antialiased rim pass.
        if (d > 1.5f && px.rgba[size_t((y * S + x) * 4 + 3)] > 8) ++outside;
      }
    EXPECT_EQ(outside, 0) << a.id << ": " << outside << " painted pixels outside the rounded square";
    engine::PixelBuffer small;
    ASSERT_TRUE(Rasterise(a.icon, {128, 128}, small));
    Blit(small, sheet, (n % cols) * 140 + 6, (n / cols) * 140 + 6);
    ++n;
  }
  // A failed EXPECT above does not end the test, so the sheet is still written and shows the
  // offending icon. A failed ASSERT returns before this.
  engine::SavePng(sheet, fs::path(AC_BINARY_DIR) / "ad-screens" / "art-icons.png");
}

TEST(AdArt, PicturesOfEveryAdvertiser) {
  AdCatalogue c = Shipped();
  // One cell is 504 wide: the picture of 320, a gap of 8, the portrait of 160 and a gap of 16. The
  // portrait's height of 284 also has to hold the picture with the gallery row below it, which
  // ends at 160 + 8 + 100 = 268.
  const int cols = 5, w = 320, h = 160, ph = 284;
  size_t rows = (c.advertisers().size() + cols - 1) / cols;
  engine::PixelBuffer sheet = Sheet(cols * (w + 8 + 160 + 16), int(rows) * (ph + 8));
  int n = 0;
  for (const Advertiser& a : c.advertisers()) {
    engine::PixelBuffer image, portrait;
    ASSERT_TRUE(Rasterise(a.image, {w, h}, image)) << a.id;
    ASSERT_TRUE(Rasterise(a.portrait, {160, ph}, portrait)) << a.id;
    int x = (n % cols) * (w + 8 + 160 + 16), y = (n / cols) * (ph + 8);
    Blit(image, sheet, x, y);
    Blit(portrait, sheet, x + w + 8, y);
    // Squares of 100 at steps of 106 end at 312, inside the picture's width of 320. Each
    // advertiser needs at least three gallery entries, as they are indexed without a check.
    for (int g = 0; g < 3; ++g) {
      engine::PixelBuffer sq;
      ASSERT_TRUE(Rasterise(a.gallery[size_t(g)], {100, 100}, sq)) << a.id;
      Blit(sq, sheet, x + g * 106, y + h + 8);
    }
    ++n;
  }
  engine::SavePng(sheet, fs::path(AC_BINARY_DIR) / "ad-screens" / "art-pictures.png");
}

// A Chinese sentence takes full-width commas and marks, as the game's own texts do.
TEST(AdArt, ChineseCopyUsesFullWidthPunctuation) {
  // The search is for single ASCII bytes. In UTF-8 the bytes of Chinese characters and full-width
  // marks are all 0x80 or above, so they cannot match by accident.
  AdCatalogue c = Shipped();
  for (const Advertiser& a : c.advertisers())
    for (const AdCopy& copy : a.copies)
      for (const std::string* text : {&copy.headline, &copy.body, &copy.cta})
        EXPECT_EQ(text->find_first_of(",!?;:"), std::string::npos) << a.id << ": " << *text;
}

}  // namespace
