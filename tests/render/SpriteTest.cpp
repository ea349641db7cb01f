#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>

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

// Every kind of PNG the art may come as reads as the same RGBA pixels.
TEST(Png, EveryColourTypeDecodesToRgba) {
  const std::vector<uint8_t> opaque = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                       255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 255};
  std::vector<uint8_t> faded = opaque;
  faded[23] = 128;  // the last pixel half transparent
  const std::vector<uint8_t> grey = {76,  76,  76,  255, 150, 150, 150, 255, 29,  29,  29,  255,
                                     255, 255, 255, 255, 0,   0,   0,   255, 128, 128, 128, 255};
  const std::pair<const char*, const std::vector<uint8_t>*> cases[] = {
      {"rgb.png", &opaque}, {"rgba.png", &faded}, {"palette.png", &faded}, {"grey.png", &grey}};
  for (const auto& [name, want] : cases) {
    PixelBuffer back;
    std::string error;
    ASSERT_TRUE(LoadPng(kFixtures / name, back, &error)) << name << ": " << error;
    EXPECT_EQ(back.width, 3) << name;
    EXPECT_EQ(back.height, 2) << name;
    EXPECT_EQ(back.rgba, *want) << name;
  }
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
  // The natural size is a size like any other: nothing is kept rasterised in advance.
  EXPECT_EQ(s->TextureFor(*r, {20, 10})->size(), (Vec2i{20, 10}));
  EXPECT_EQ(s->rasterisations(), 3);

  r->BeginFrame(Color::Black());
  r->DrawTexture(*big, {0, 0, 208, 104}, {0, 0, 208, 104}, Color::White());
  r->EndFrame();
  PixelBuffer px;
  ASSERT_TRUE(r->ReadPixels(px));
  EXPECT_EQ(PixelAt(px, 50, 50), (Color{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(px, 150, 50), (Color{0, 0, 255, 255}));
}

// A renderer that shows pixels and wants its vector art from the workers (unless told not to),
// keeping what it was given so a test can look at it.
class BackgroundRenderer : public NullRenderer {
 public:
  explicit BackgroundRenderer(bool inBackground = true)
      : NullRenderer({256, 256}), inBackground(inBackground) {}
  bool drawsPixels() const override { return true; }
  bool rastersInBackground() const override { return inBackground; }
  TexturePtr CreateTexture(const PixelBuffer& pixels) override {
    last = pixels;
    TexturePtr t = NullRenderer::CreateTexture(pixels);
    if (t) made[t.get()] = pixels;
    return t;
  }
  bool inBackground;
  PixelBuffer last;
  std::map<const Texture*, PixelBuffer> made;  // the pixels of every texture made
};

void Frames(int n) {
  for (int i = 0; i < n; ++i) Sprite::EndFrame();
}

TEST(SpriteTexture, ARendererThatDrawsNothingGetsTheSizeAndNoRaster) {
  SpritePtr s = Sprite::Load((kFixtures / "badge.svg").string());
  ASSERT_TRUE(s);
  NullRenderer null({16, 16});
  TexturePtr t = s->TextureFor(null, {200, 100});
  ASSERT_TRUE(t);
  EXPECT_EQ(t->size(), (Vec2i{208, 104}));
  EXPECT_EQ(s->rasterisations(), 0);
  EXPECT_FALSE(s->pending());
}

TEST(SpriteTexture, ASpriteKeepsOnlyTheSizesItDraws) {
  SpritePtr s = Sprite::Load((kFixtures / "badge.svg").string());
  ASSERT_TRUE(s);
  auto r = CreateOffscreenRenderer({64, 64});
  // Two sizes drawn in one frame both stay, frame after frame.
  for (int frame = 0; frame < 3; ++frame) {
    s->TextureFor(*r, {40, 20});
    s->TextureFor(*r, {80, 40});
    Frames(1);
  }
  EXPECT_EQ(s->textureCount(), 2u);
  EXPECT_EQ(s->rasterisations(), 2);
  // Then only a third size is drawn: the others go when it is made.
  Frames(2);
  s->TextureFor(*r, {160, 80});
  EXPECT_EQ(s->textureCount(), 1u);
}

TEST(SpriteTexture, WorkersRasteriseWhileAStandInIsDrawn) {
  SpritePtr s = Sprite::Load((kFixtures / "badge.svg").string());
  ASSERT_TRUE(s);
  s->backgroundRaster = true;
  BackgroundRenderer r;
  // Art not marked for the workers is made at once, as a screen's own art must be.
  SpritePtr own = Sprite::Load((kFixtures / "badge.svg").string());
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->TextureFor(r, {200, 100}));
  EXPECT_FALSE(own->pending());
  // Nothing yet: the caller draws the placeholder.
  EXPECT_EQ(s->TextureFor(r, {200, 100}), nullptr);
  EXPECT_TRUE(s->pending());
  EXPECT_EQ(s->rasterisations(), 0);
  Sprite::WaitForRasters();
  TexturePtr big = s->TextureFor(r, {200, 100});
  ASSERT_TRUE(big);
  EXPECT_FALSE(s->pending());
  EXPECT_EQ(big->size(), (Vec2i{208, 104}));
  EXPECT_EQ(s->rasterisations(), 1);
  EXPECT_TRUE(Near(PixelAt(r.last, 50, 50), Color{255, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(r.last, 150, 50), Color{0, 0, 255, 255}));
  // A new size: the one already made stands in until the worker is done.
  Frames(3);
  EXPECT_EQ(s->TextureFor(r, {40, 20}), big);
  EXPECT_TRUE(s->pending());
  Sprite::WaitForRasters();
  EXPECT_EQ(s->TextureFor(r, {40, 20})->size(), (Vec2i{40, 20}));
  EXPECT_EQ(Sprite::RastersInFlight(), 0u);
}

TEST(SpriteTexture, ARasterNoFrameTookIsLetGoAndAskedAgainWhenWanted) {
  SpritePtr s = Sprite::Load((kFixtures / "badge.svg").string());
  ASSERT_TRUE(s);
  s->backgroundRaster = true;
  BackgroundRenderer r;
  EXPECT_EQ(s->TextureFor(r, {200, 100}), nullptr);
  Sprite::WaitForRasters();
  Frames(6);  // its banner closed: nothing drew it
  EXPECT_EQ(s->TextureFor(r, {200, 100}), nullptr);
  EXPECT_TRUE(s->pending());
  Sprite::WaitForRasters();
  ASSERT_TRUE(s->TextureFor(r, {200, 100}));
  EXPECT_EQ(s->rasterisations(), 1) << "the first raster was never taken";
}

TEST(SpriteTexture, ASpriteGoneBeforeItsRasterLeavesNothingBehind) {
  BackgroundRenderer r;
  {
    SpritePtr s = Sprite::Load((kFixtures / "badge.svg").string());
    ASSERT_TRUE(s);
    s->backgroundRaster = true;
    for (int w = 100; w < 1000; w += 200) s->TextureFor(r, {w, w / 2});
  }
  Sprite::WaitForRasters();
  EXPECT_EQ(Sprite::RastersInFlight(), 0u);
}

// --- a frame's missing art made together

enum class Art {
  File,        // the badge, read from its file
  InCode,      // art made in code, held as text
  Gone,        // its file was removed after it was loaded: it cannot be made
  Background,  // the badge, marked for the background workers
  Drawn,       // the badge, already drawn at every size the case draws it at
};
enum class Kind { Pixels, Background, Null };

struct TogetherCase {
  const char* name;
  Kind renderer;
  std::vector<Art> art;
  std::vector<std::pair<int, Vec2i>> draws;  // which art, at what pixel size
  size_t together;                           // rasters made together
};

void PrintTo(const TogetherCase& c, std::ostream* os) { *os << c.name; }

const char kInCodeSvg[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><circle cx="8" cy="8" r="7" fill="#20a060"/></svg>)";

SpritePtr MakeArt(Art art) {
  switch (art) {
    case Art::InCode:
      return Sprite::FromMemory("in-code circle", kInCodeSvg, true);
    case Art::Gone: {
      fs::create_directories(kOut);
      // A name of this process's own: the cases run side by side, and another one's copy must
      // not bring this file back before it is rasterised.
      const fs::path file = kOut / ("gone-" + std::to_string(getpid()) + ".svg");
      fs::copy_file(kFixtures / "badge.svg", file, fs::copy_options::overwrite_existing);
      SpritePtr s = Sprite::Load(file.string());
      fs::remove(file);
      return s;
    }
    default: {
      SpritePtr s = Sprite::Load((kFixtures / "badge.svg").string());
      if (s) s->backgroundRaster = art == Art::Background;
      return s;
    }
  }
}

// The pixels the art gets when it is made alone, where it is drawn.
PixelBuffer MadeAlone(Art art, Vec2i size) {
  BackgroundRenderer r(false);
  SpritePtr s = MakeArt(art == Art::InCode ? Art::InCode : Art::File);
  TexturePtr t = s ? s->TextureFor(r, size) : nullptr;
  return t ? r.made[t.get()] : PixelBuffer{};
}

class RasteriseTogether : public ::testing::TestWithParam<TogetherCase> {};

// Missing rasters of a frame are all made before it draws, each once, with the pixels each would
// get alone; the draws then take them. Failing art fails as it would alone, background art is
// left to the workers, and a single missing raster or a renderer without pixels changes nothing.
TEST_P(RasteriseTogether, MakesWhatTheDrawsWouldMakeOneByOne) {
  const TogetherCase& c = GetParam();
  BackgroundRenderer pixels(c.renderer == Kind::Background);
  NullRenderer null({256, 256});
  Renderer& r = c.renderer == Kind::Null ? static_cast<Renderer&>(null) : pixels;
  std::vector<SpritePtr> art;
  for (Art a : c.art) {
    art.push_back(MakeArt(a));
    ASSERT_TRUE(art.back());
  }
  std::vector<std::set<int>> widths(art.size());  // the sizes each sprite is rasterised at
  for (auto& [i, size] : c.draws) {
    widths[size_t(i)].insert(art[size_t(i)]->RasterWidthFor(size));
    if (c.art[size_t(i)] == Art::Drawn) {
      ASSERT_TRUE(art[size_t(i)]->TextureFor(r, size));
    }
  }
  std::vector<int> before;
  for (auto& s : art) before.push_back(s->rasterisations());
  Frames(1);
  Log::ClearMemory();
  const size_t inFlight = Sprite::RastersInFlight(), together = Sprite::rastersMadeTogether();

  Sprite::Draws draws;
  for (auto& [i, size] : c.draws) draws.emplace_back(art[size_t(i)].get(), size);
  Sprite::RasteriseTogether(r, draws);
  EXPECT_EQ(Sprite::rastersMadeTogether() - together, c.together);
  EXPECT_EQ(Sprite::RastersInFlight() - inFlight, c.together) << "handed to the sprites";

  size_t background = 0;
  for (auto& [i, size] : c.draws) {
    const Art kind = c.art[size_t(i)];
    SCOPED_TRACE(testing::Message() << "art " << i << " at " << size.x << "x" << size.y);
    TexturePtr t = art[size_t(i)]->TextureFor(r, size);
    if (kind == Art::Gone && c.renderer != Kind::Null) {
      EXPECT_EQ(t, nullptr);
      EXPECT_FALSE(art[size_t(i)]->pending());
    } else if (kind == Art::Background && c.renderer == Kind::Background) {
      EXPECT_EQ(t, nullptr);
      EXPECT_TRUE(art[size_t(i)]->pending());
      ++background;
    } else {
      ASSERT_TRUE(t);
      if (c.renderer == Kind::Null) continue;
      const PixelBuffer alone = MadeAlone(kind, size);
      const PixelBuffer& got = pixels.made[t.get()];
      EXPECT_EQ(got.width, alone.width);
      EXPECT_EQ(got.height, alone.height);
      EXPECT_TRUE(got.rgba == alone.rgba) << "the pixels differ from those made alone";
    }
  }
  for (size_t i = 0; i < art.size(); ++i) {
    int made = int(widths[i].size());
    if (c.renderer == Kind::Null || (c.art[i] == Art::Background && c.renderer == Kind::Background)) made = 0;
    if (c.art[i] == Art::Gone && c.renderer != Kind::Null) made = 1;  // it fails once, then is not tried
    EXPECT_EQ(art[i]->rasterisations() - before[i], c.art[i] == Art::Drawn ? 0 : made) << "art " << i;
  }
  const int gone = int(std::count(c.art.begin(), c.art.end(), Art::Gone));
  EXPECT_EQ(ErrorLines(), c.renderer == Kind::Null ? 0 : gone);
  if (gone && c.renderer != Kind::Null) {
    EXPECT_TRUE(Log::Contains("cannot rasterise sprite"));
    EXPECT_TRUE(Log::Contains("gone-" + std::to_string(getpid()) + ".svg"));
  }
  EXPECT_EQ(Sprite::RastersInFlight() - inFlight, background) << "only the workers' rasters wait";
  Sprite::WaitForRasters();
  art.clear();
  Frames(5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RasteriseTogether,
    ::testing::Values(TogetherCase{"SeveralPicturesOneAtTwoSizes",
                                   Kind::Pixels,
                                   {Art::File, Art::InCode, Art::File},
                                   {{0, {200, 100}}, {1, {64, 64}}, {2, {40, 20}}, {0, {40, 20}}},
                                   4},
                      TogetherCase{"OneSpriteTwiceAtOneSizeIsOneRaster",
                                   Kind::Pixels,
                                   {Art::File, Art::InCode},
                                   {{0, {200, 100}}, {1, {30, 30}}, {0, {201, 100}}},
                                   2},
                      TogetherCase{"ArtThatCannotBeMadeFailsAndTheRestIsMade",
                                   Kind::Pixels,
                                   {Art::File, Art::Gone, Art::InCode},
                                   {{0, {120, 60}}, {1, {120, 60}}, {2, {48, 48}}, {1, {120, 60}}},
                                   3},
                      TogetherCase{"ArtForTheWorkersIsLeftToThem",
                                   Kind::Background,
                                   {Art::File, Art::Background, Art::InCode},
                                   {{0, {120, 60}}, {1, {120, 60}}, {2, {48, 48}}},
                                   2},
                      TogetherCase{"OneMissingRasterIsMadeWhereItIsDrawn",
                                   Kind::Pixels,
                                   {Art::File, Art::Drawn},
                                   {{0, {120, 60}}, {1, {200, 100}}},
                                   0},
                      TogetherCase{"ARendererThatDrawsNothingGetsNoRaster",
                                   Kind::Null,
                                   {Art::File, Art::InCode, Art::Gone},
                                   {{0, {120, 60}}, {1, {48, 48}}, {2, {48, 48}}},
                                   0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArtMemory, OverTheBudgetWhatWasDrawnLeastRecentlyGoesFirst) {
  size_t budget = Sprite::memoryBudget();
  auto r = CreateOffscreenRenderer({64, 64});
  SpritePtr a = Sprite::Load((kFixtures / "badge.svg").string());
  SpritePtr b = Sprite::Load((kFixtures / "badge.svg").string());
  ASSERT_TRUE(a && b);
  size_t before = Sprite::MemoryInUse();
  a->TextureFor(*r, {400, 200});  // 416 x 208 x 4 bytes
  size_t one = Sprite::MemoryInUse() - before;
  EXPECT_EQ(one, 416u * 208 * 4);
  Sprite::SetMemoryBudget(before + one + one / 2);
  Frames(3);
  b->TextureFor(*r, {400, 200});
  // Over the budget now, but what the last two frames drew always stays.
  Frames(1);
  EXPECT_EQ(a->textureCount(), 0u);
  EXPECT_EQ(b->textureCount(), 1u);
  Sprite::SetMemoryBudget(before);
  Frames(1);
  EXPECT_EQ(b->textureCount(), 1u) << "drawn in the last two frames";
  Frames(2);
  EXPECT_EQ(b->textureCount(), 0u);
  EXPECT_EQ(Sprite::MemoryInUse(), before);
  // Drawn again, the art is simply made again.
  EXPECT_TRUE(a->TextureFor(*r, {400, 200}));
  Sprite::SetMemoryBudget(budget);
}

// The budget is for a full-size output: a window at half the size keeps a quarter of it, and
// however small the window, never less than a busy screen draws at once.
TEST(ArtMemory, TheBudgetFollowsTheOutputsPixelCount) {
  struct Case {
    float outputScale;
    size_t kept;  // of three 8 MiB pictures, under an 80 MiB budget
  };
  // A quarter of the pixels: 20 MiB, two pictures; a sixteenth: the 8 MiB floor, one.
  const Case cases[] = {{1.f, 3}, {0.5f, 2}, {0.25f, 1}, {2.f, 3}};
  const size_t budget = Sprite::memoryBudget();
  auto r = CreateOffscreenRenderer({64, 64});
  for (const auto& c : cases) {
    std::vector<SpritePtr> art;
    const size_t before = Sprite::MemoryInUse();
    for (int i = 0; i < 3; ++i) {
      art.push_back(Sprite::Load((kFixtures / "badge.svg").string()));
      ASSERT_TRUE(art.back());
      art.back()->TextureFor(*r, {2048, 1024});
    }
    ASSERT_EQ(Sprite::MemoryInUse() - before, 3u * (8u << 20)) << "three rasters of 2048 x 1024";
    Sprite::SetMemoryBudget(before + (80u << 20));
    for (int f = 0; f < 3; ++f) Sprite::EndFrame(c.outputScale);
    size_t kept = 0;
    for (auto& a : art) kept += a->textureCount();
    EXPECT_EQ(kept, c.kept) << "output scale " << c.outputScale;
    Sprite::SetMemoryBudget(budget);
    art.clear();
    Frames(1);
  }
}

TEST(ArtMemory, DecodedPixelsOfAFileAreCountedAndReadAgainWhenNeeded) {
  fs::path file = kOut / "counted.png";
  ASSERT_TRUE(SavePng(SolidPixels(32, 16, Color{10, 20, 30, 255}), file));
  size_t budget = Sprite::memoryBudget();
  size_t before = Sprite::MemoryInUse();
  SpritePtr s = Sprite::Load(file.string());
  ASSERT_TRUE(s);
  NullRenderer null({16, 16});
  s->TextureFor(null, {32, 16});
  EXPECT_EQ(Sprite::MemoryInUse() - before, 32u * 16 * 4) << "the pixels; the null texture holds none";
  Sprite::SetMemoryBudget(0);
  Frames(3);
  EXPECT_EQ(Sprite::MemoryInUse(), before);
  Sprite::SetMemoryBudget(budget);
  auto r = CreateOffscreenRenderer({64, 64});
  EXPECT_TRUE(s->TextureFor(*r, {32, 16}));
  EXPECT_EQ(PixelAt(s->pixels(), 3, 3), (Color{10, 20, 30, 255}));
}

struct SvgSizeCase {
  const char* svg;
  bool ok;
  Vec2i size;
};

TEST(SvgSize, IsReadFromTheSvgElement) {
  const SvgSizeCase cases[] = {
      {R"(<svg xmlns="x" width="20" height="10">)", true, {20, 10}},
      {R"(<?xml version="1.0"?><svg viewBox="0 0 300 150">)", true, {300, 150}},
      {R"(<svg viewBox="0,0,64,32" width="128px" height='64'>)", true, {128, 64}},
      {R"(<svg stroke-width="3" width="12.2" height="7.5">)", true, {13, 8}},
      {R"(<svg width="100%" height="100%">)", false, {}},
      {R"(<svg width="2cm" height="1cm">)", false, {}},
      {R"(<svg>)", false, {}},
      {"no picture here", false, {}},
  };
  for (const auto& c : cases) {
    Vec2i size;
    EXPECT_EQ(ReadSvgSize(c.svg, size), c.ok) << c.svg;
    if (c.ok) {
      EXPECT_EQ(size, c.size) << c.svg;
    }
  }
}

TEST(SvgSize, AgreesWithTheRasteriserOnTheGamesArt) {
  // Every few of the game's pictures: the size read without rasterising is the natural raster's.
  int checked = 0, i = 0;
  for (auto& e : fs::recursive_directory_iterator(fs::path(AC_SOURCE_ROOT) / "assets/Resources")) {
    if (e.path().extension() != ".svg" || i++ % 12 != 0) continue;
    std::string text;
    ASSERT_TRUE(ReadFileBytes(e.path(), text));
    Vec2i size;
    ASSERT_TRUE(ReadSvgSize(text, size)) << e.path();
    PixelBuffer px;
    ASSERT_TRUE(RasteriseSvg(text, {0, 0}, px)) << e.path();
    EXPECT_EQ(size, (Vec2i{px.width, px.height})) << e.path();
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

TEST(SpriteTexture, RasterStepsAreEighthsOfAnOctave) {
  struct {
    int wanted, step;
  } cases[] = {{1, 4},     {13, 16},   {16, 16},     {17, 18},     {100, 104},
               {104, 104}, {105, 112}, {1000, 1024}, {99999, 4096}};
  for (auto& c : cases) EXPECT_EQ(Sprite::RasterStep(c.wanted), c.step) << c.wanted;
}

}  // namespace
