// The software renderer leaves out what later opaque draws hide: a frame must come out the same to
// the last bit as with every draw carried out, whatever mix of draws it has.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "Pixels.h"
#include "engine/platform/Window.h"
#include "engine/render/SdlRenderer.h"

using namespace engine;

namespace {

// A card of `w` x `h` with rounded (transparent) corners of radius `r` and a soft edge, or a
// translucent wash when `alpha` is below 255.
PixelBuffer Card(int w, int h, int r, Color c, uint8_t alpha = 255) {
  PixelBuffer p{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = std::max({0.f, float(r - x) - 0.5f, float(x - (w - 1 - r)) - 0.5f});
      float dy = std::max({0.f, float(r - y) - 0.5f, float(y - (h - 1 - r)) - 0.5f});
      float d = std::sqrt(dx * dx + dy * dy);
      float cover = std::clamp(float(r) - d + 0.5f, 0.f, 1.f);
      uint8_t* px = &p.rgba[(size_t(y) * w + x) * 4];
      px[0] = uint8_t(c.r + x * 3), px[1] = uint8_t(c.g + y * 5), px[2] = c.b;
      px[3] = uint8_t(std::lround(cover * alpha));
    }
  return p;
}

struct Scene {
  const char* name;
  Vec2i screen;
  unsigned seed;
  int draws;
};

// Random frames of the kinds screens draw: opaque and translucent fills, opaque cards drawn 1:1,
// stretched, tinted, faded or turned, translucent washes, inside nested clips, partly off screen.
void DrawScene(Renderer& g, const Scene& s, const std::vector<TexturePtr>& cards) {
  std::mt19937 rng(s.seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int clips = 0;
  for (int i = 0; i < s.draws; ++i) {
    const float x = float(pick(-20, s.screen.x)), y = float(pick(-20, s.screen.y));
    const int kind = pick(0, 9);
    if (kind == 0 && clips < 3) {
      g.PushClip({x, y, float(pick(10, s.screen.x)), float(pick(10, s.screen.y))});
      ++clips;
      continue;
    }
    if (kind == 1 && clips > 0) {
      g.PopClip();
      --clips;
      continue;
    }
    const Texture& card = *cards[size_t(pick(0, int(cards.size()) - 1))];
    const Vec2i size = card.size();
    const Rect src{0, 0, float(size.x), float(size.y)};
    switch (kind) {
      case 2:  // now and then thinner than the culling's grain: a rule, a bar's edge
        g.FillRect({x, y, float(pick(0, 2) ? pick(1, s.screen.x) : pick(1, 7)),
                    float(pick(0, 2) ? pick(1, s.screen.y / 2) : pick(1, 7))},
                   Color{uint8_t(pick(0, 255)), uint8_t(pick(0, 255)), 90, 255});
        break;
      case 3:
        g.FillRect({x + 0.4f, y, float(pick(1, 80)), float(pick(1, 80))},
                   Color{200, 40, 40, uint8_t(pick(1, 254))});
        break;
      case 4:  // 1:1, a part of it now and then (a nine-slice's piece)
        if (pick(0, 1))
          g.DrawTexture(card, src, {x, y, src.w, src.h}, Color::White());
        else
          g.DrawTexture(card, {4, 3, src.w - 9, src.h - 5}, {x, y, src.w - 9, src.h - 5}, Color::White());
        break;
      case 5:
        g.DrawTexture(card, src, {x, y, float(pick(10, s.screen.x)), float(pick(10, s.screen.y))},
                      Color::White());
        break;
      case 6:
        g.DrawTexture(card, src, {x, y, src.w, src.h}, Color{uint8_t(pick(0, 255)), 200, 255, 255});
        break;
      case 7:
        g.DrawTexture(card, src, {x, y, src.w * 1.5f, src.h}, Color{255, 255, 255, uint8_t(pick(0, 254))});
        break;
      case 8:
        g.DrawTexture(card, src, {x, y, src.w, src.h}, Color::White(), float(pick(1, 359)));
        break;
      default:  // the whole screen, as a full-screen ad's background, in the first third
        if (i > s.draws / 3) break;
        g.FillRect({0, 0, float(s.screen.x), float(s.screen.y)}, Color{30, 30, uint8_t(pick(0, 255)), 255});
        break;
    }
  }
  while (clips-- > 0) g.PopClip();
}

class Occlusion : public ::testing::TestWithParam<Scene> {};

TEST_P(Occlusion, LeavesOutOnlyWhatCannotBeSeen) {
  const Scene& s = GetParam();
  auto frames = [&](bool cull, int& culled) {
    auto r = CreateOffscreenRenderer(s.screen);
    auto* sdl = dynamic_cast<SdlRenderer*>(r.get());
    if (!sdl) return std::vector<PixelBuffer>{};
    sdl->SetOcclusionCulling(cull);
    std::vector<TexturePtr> cards = {
        r->CreateTexture(Card(60, 40, 8, Color{40, 120, 200, 255})),
        r->CreateTexture(Card(37, 91, 0, Color{220, 180, 20, 255})),
        r->CreateTexture(Card(120, 30, 14, Color{90, 200, 90, 255})),
        r->CreateTexture(Card(50, 50, 6, Color{250, 250, 250, 255}, 140)),
    };
    std::vector<PixelBuffer> out;
    culled = 0;
    // Two frames: the second draws from the prepared (stretched and tinted) copies.
    for (int f = 0; f < 2; ++f) {
      r->BeginFrame(Color{10, 20, 30, 255});
      DrawScene(*r, s, cards);
      r->EndFrame();
      culled += sdl->culledDraws() + sdl->trimmedDraws();
      out.emplace_back();
      r->ReadPixels(out.back());
    }
    return out;
  };
  int culled = 0, none = 0;
  std::vector<PixelBuffer> kept = frames(true, culled), all = frames(false, none);
  ASSERT_EQ(kept.size(), 2u);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(none, 0);
  for (size_t f = 0; f < 2; ++f) {
    ASSERT_EQ(kept[f].rgba.size(), all[f].rgba.size());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < kept[f].rgba.size(); ++i)
      if (kept[f].rgba[i] != all[f].rgba[i] && differ++ == 0) first = i / 4;
    EXPECT_EQ(differ, 0u) << "frame " << f << ": first differing pixel at " << first % size_t(s.screen.x)
                          << "," << first / size_t(s.screen.x);
  }
  // The scenes are busy enough that something is always hidden: the comparison compares culling.
  EXPECT_GT(culled, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, Occlusion,
    ::testing::Values(Scene{"sparse", {540, 960}, 1, 40}, Scene{"busy", {540, 960}, 2, 400},
                      Scene{"odd_size", {203, 117}, 3, 150}, Scene{"stacked", {96, 96}, 4, 300},
                      Scene{"wide", {1080, 1920}, 5, 250}),
    [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
