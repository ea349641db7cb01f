#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "Pixels.h"
#include "engine/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Sprite.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(AC_SOURCE_ROOT) / "tests/render/fixtures";
const fs::path kOut = fs::path(AC_BINARY_DIR) / "render-test-files";

int ErrorLines() {
  int n = 0;
  for (auto& l : Log::Lines()) n += l.level == LogLevel::Error;
  return n;
}

PixelBuffer Checker() {
  PixelBuffer p = SolidPixels(3, 2, Color{255, 0, 0, 255});
  auto set = [&](int x, int y, Color c) {
    uint8_t* d = &p.rgba[(size_t(y) * 3 + x) * 4];
    d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = c.a;
  };
  set(1, 0, Color{0, 255, 0, 255});
  set(2, 1, Color{0, 0, 255, 64});
  return p;
}

TEST(Png, SavedPixelsReadBackTheSame) {
  fs::path file = kOut / "nested/dir/checker.png";
  fs::remove_all(kOut / "nested");
  PixelBuffer p = Checker();
  ASSERT_TRUE(SavePng(p, file));
  PixelBuffer back;
  ASSERT_TRUE(LoadPng(file, back));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, p.rgba);
}

TEST(Png, NothingToSaveOrNowhereToSaveIsAnError) {
  Log::ClearMemory();
  EXPECT_FALSE(SavePng(PixelBuffer{}, kOut / "empty.png"));
  fs::create_directories(kOut);
  { std::ofstream(kOut / "a-file") << "x"; }
  EXPECT_FALSE(SavePng(Checker(), kOut / "a-file/below.png"));
  EXPECT_EQ(ErrorLines(), 2);
}

TEST(SpriteLoad, PngDecodesToItsPixels) {
  fs::path file = kOut / "sprite.png";
  ASSERT_TRUE(SavePng(Checker(), file));
  SpritePtr s = Sprite::Load(file.string());
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->isVector());
  EXPECT_EQ(s->size, (Vec2i{3, 2}));
  EXPECT_EQ(s->pixels().rgba, Checker().rgba);
  EXPECT_EQ(s->name, file.string());
}

TEST(SpriteLoad, SvgKeepsItsDeclaredSize) {
  SpritePtr s = Sprite::Load((kFixtures / "badge.svg").string());
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->isVector());
  EXPECT_EQ(s->size, (Vec2i{20, 10}));
  EXPECT_TRUE(Near(PixelAt(s->pixels(), 2, 5), Color{255, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(s->pixels(), 17, 5), Color{0, 0, 255, 255}));
}

struct BadFile {
  const char* name;
  const char* bytes;  // null: the file does not exist
  const char* logged;
};

void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

class SpriteLoadFailure : public ::testing::TestWithParam<BadFile> {};

TEST_P(SpriteLoadFailure, IsNullWithOneErrorLine) {
  fs::create_directories(kOut);
  fs::path file = kOut / GetParam().name;
  fs::remove(file);
  if (GetParam().bytes) std::ofstream(file, std::ios::binary) << GetParam().bytes;
  Log::ClearMemory();
  EXPECT_EQ(Sprite::Load(file.string()), nullptr);
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_TRUE(Log::Contains(GetParam().logged)) << Log::Lines().back().text;
  EXPECT_TRUE(Log::Contains(file.string()));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteLoadFailure,
                         ::testing::Values(BadFile{"missing.png", nullptr, "sprite not found"},
                                           BadFile{"garbage.png", "this is not a png", "cannot read sprite"},
                                           BadFile{"empty.png", "", "cannot read sprite"},
                                           BadFile{"truncated.png", "\x89PNG\r\n\x1a\n\0\0",
                                                   "cannot read sprite"},
                                           BadFile{"notes.svg", "just words", "cannot read sprite"}));

TEST(SpriteTexture, PixelArtHasOneTexturePerRenderer) {
  SpritePtr s = Sprite::FromPixels("checker", Checker());
  auto r = CreateOffscreenRenderer({16, 16});
  NullRenderer null({16, 16});
  TexturePtr a = s->TextureFor(*r, {3, 2});
  EXPECT_EQ(s->TextureFor(*r, {300, 200}), a);
  TexturePtr b = s->TextureFor(null, {3, 2});
  ASSERT_TRUE(b);
  EXPECT_NE(b, a);
  EXPECT_EQ(s->rasterisations(), 0);
}

TEST(SpriteTexture, SvgIsRasterisedAtTheDrawnSizeRoundedUp) {
  SpritePtr s = Sprite::Load((kFixtures / "badge.svg").string());
  ASSERT_TRUE(s);
  auto r = CreateOffscreenRenderer({256, 256});
  TexturePtr big = s->TextureFor(*r, {200, 100});
  ASSERT_TRUE(big);
  EXPECT_EQ(big->size(), (Vec2i{208, 104}));
  EXPECT_EQ(s->rasterisations(), 1);
  // A size within the same step reuses the raster; so does a squashed box that needs no more.
  EXPECT_EQ(s->TextureFor(*r, {201, 100}), big);
  EXPECT_EQ(s->TextureFor(*r, {150, 104}), big);
  EXPECT_EQ(s->rasterisations(), 1);
  TexturePtr small = s->TextureFor(*r, {40, 20});
  EXPECT_EQ(small->size(), (Vec2i{40, 20}));
  EXPECT_EQ(s->rasterisations(), 2);
  // The natural size needs no new raster at all.
  EXPECT_EQ(s->TextureFor(*r, {20, 10})->size(), (Vec2i{20, 10}));
  EXPECT_EQ(s->rasterisations(), 2);

  r->BeginFrame(Color::Black());
  r->DrawTexture(*big, {0, 0, 208, 104}, {0, 0, 208, 104}, Color::White());
  r->EndFrame();
  PixelBuffer px;
  ASSERT_TRUE(r->ReadPixels(px));
  EXPECT_EQ(PixelAt(px, 50, 50), (Color{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(px, 150, 50), (Color{0, 0, 255, 255}));
}

TEST(SpriteTexture, TheCacheStaysSmall) {
  SpritePtr s = Sprite::Load((kFixtures / "badge.svg").string());
  ASSERT_TRUE(s);
  NullRenderer null({16, 16});
  for (int w = 40; w < 2000; w += 100) s->TextureFor(null, {w, w / 2});
  int n = s->rasterisations();
  s->TextureFor(null, {1940, 970});  // the latest size is still there
  EXPECT_EQ(s->rasterisations(), n);
  s->TextureFor(null, {40, 20});  // the first was forgotten
  EXPECT_EQ(s->rasterisations(), n + 1);
}

TEST(SpriteTexture, RasterStepsAreEighthsOfAnOctave) {
  struct {
    int wanted, step;
  } cases[] = {{1, 4},     {13, 16},   {16, 16},     {17, 18},     {100, 104},
               {104, 104}, {105, 112}, {1000, 1024}, {99999, 4096}};
  for (auto& c : cases) EXPECT_EQ(Sprite::RasterStep(c.wanted), c.step) << c.wanted;
}

}  // namespace
