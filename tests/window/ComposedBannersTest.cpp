// A window draws each banner once as its draws, takes the pixels they made into a picture of its
// own and then draws that picture, one draw a banner, while the banner stays the same. These
// tests hold that the frames are the very frames every draw makes, to the byte: at both window
// sizes, for groups on whole and on half output pixels, still, moved, changing and animated; that
// pictures are let go with their groups and kept within their budget.
#include <SDL.h>
#include <gtest/gtest.h>

#include "TestWindow.h"

#include <functional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/platform/Window.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/ComposedOnce.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsManager.h"
#include "game/ads/Sizi.h"
#include "game/core/TimerManager.h"
#include "game/data/GameDataManager.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/ads/BannerAd.h"
#include "sdk/ads/BannerView.h"

using namespace engine;

namespace {

// Bytes that differ, and the largest difference of one.
struct Difference {
  size_t bytes = 0;
  int most = 0;
};
Difference Compare(const PixelBuffer& a, const PixelBuffer& b) {
  if (a.width != b.width || a.height != b.height) return {size_t(-1), 255};
  Difference d;
  if (a.rgba == b.rgba) return d;
  for (size_t i = 0; i < a.rgba.size(); ++i) {
    const int by = std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    d.bytes += by != 0;
    d.most = std::max(d.most, by);
  }
  return d;
}

// Groups of draws as a banner makes them: an opaque background, a picture scaled to it, a
// translucent label, a turned badge and a clipped text, some groups overlapping others, one on
// half a logical pixel, one on an odd logical pixel (half an output pixel at 540x960), one whose
// first draw is not opaque, and a badge hanging over each group's edge.
struct Groups {
  std::shared_ptr<Sprite> card, glyph;
  Groups() {
    PixelBuffer c{64, 40, std::vector<uint8_t>(64 * 40 * 4, 255)};
    for (size_t i = 0; i < c.rgba.size(); i += 4) c.rgba[i] = uint8_t(i * 7), c.rgba[i + 1] = uint8_t(i / 13);
    PixelBuffer g{16, 16, std::vector<uint8_t>(16 * 16 * 4, 180)};
    for (size_t i = 0; i < g.rgba.size(); i += 4) g.rgba[i + 3] = uint8_t(i * 3);
    card = Sprite::FromPixels("card", c);
    glyph = Sprite::FromPixels("glyph", g);
  }
  static constexpr int kGroups = 12;
  static constexpr int kComposable = 11;  // all but the one with a translucent background
  // `shift` moves every group; `change` alters group 3's label colour; `only` draws that many.
  void Draw(SdlRenderer& r, float shift, bool change, int only = kGroups) {
    auto cardTex = card->TextureFor(r, {64, 40});
    auto glyphTex = glyph->TextureFor(r, {16, 16});
    r.FillRect({0, 0, 1080, 1920}, Color{240, 240, 250, 255});
    for (int i = 0; i < only; ++i) {
      const float x = 20 + float(i % 3) * 22 + (i == 7 ? 0.5f : 0.f) + shift;
      const float y = 60 + float(i) * 131 + (i == 9 ? 1.f : 0.f) + shift;
      r.BeginGroup(uint64_t(100 + i));
      r.PushClip({x, y, 1000, 190});
      if (i == 5)
        r.FillRect({x, y, 1000, 190}, Color{255, 255, 255, 200});  // not opaque: drawn as it is
      else
        r.FillRect({x, y, 1000, 190}, Color{255, 255, 255, 255});
      r.DrawTexture(*cardTex, {0, 0, 64, 40}, {x, y, 613.3f, 190}, Color::White());
      r.DrawTexture(*glyphTex, {0, 0, 16, 16}, {x + 640.25f, y + 30.5f, 301.7f, 48.1f},
                    Color{uint8_t(change && i == 3 ? 20 : 200), 40, 90, 230});
      r.DrawTexture(*glyphTex, {0, 0, 16, 16}, {x + 700, y + 100, 60, 60}, Color::White(), 12.f);
      r.PushClip({x + 630, y + 120, 300, 40});
      r.DrawTexture(*cardTex, {3, 2, 30, 20}, {x + 620, y + 110, 330, 70}, Color{255, 255, 255, 160});
      r.PopClip();
      // Last inside, and clipped away whole (a label scrolled out of its box): the picture is
      // still taken after it.
      r.PushClip({x + 10, y + 10, 20, 20});
      r.DrawTexture(*glyphTex, {0, 0, 16, 16}, {x + 500, y + 100, 40, 40}, Color::White());
      r.PopClip();
      r.PopClip();
      // Outside the group's background (a badge hanging over its edge): drawn after the picture.
      r.FillRect({x + 980, y - 10, 40, 40}, Color{200, 30, 30, 255});
      r.EndGroup();
    }
  }
};

}  // namespace

TEST(Window, GroupsComposedIntoOnePictureGiveTheSameFrameToTheByte) {
  for (Vec2i size : {Vec2i{540, 960}, Vec2i{720, 1280}, Vec2i{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    auto window = OpenTestWindow(size);
    if (!window) return;
    SdlRenderer* r = GlRenderer(*window);
    if (!r) GTEST_SKIP() << "no GL in this display";
    Groups groups;
    auto frame = [&](bool compose, float shift, bool change) {
      r->SetComposition(compose);
      r->BeginFrame(Color{20, 20, 40, 255});
      groups.Draw(*r, shift, change);
      PixelBuffer px;
      EXPECT_TRUE(r->ReadPixels(px));
      r->EndFrame();
      r->SetComposition(true);
      return px;
    };
    // On unless switched off: a group seen still for a frame has its picture taken in the next
    // (a quarter of a screen of pixels a frame, or one group), and is drawn as that picture from
    // the one after.
    // Every frame, drawn composed, is compared with the same frame drawn with every draw.
    struct Step {
      const char* what;
      float shift;
      bool change;
      int first;  // groups drawn as their picture in its first frame (the others as their draws)
    };
    const Step steps[] = {{"new", 0, false, 0},
                          {"moved by a whole pixel", 2, false, 0},
                          {"moved by half a pixel", 2.5f, false, 0},
                          {"one changed", 2.5f, true, Groups::kComposable - 1},
                          {"changed back", 2.5f, false, Groups::kComposable - 1}};
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      std::vector<int> composed;
      for (int f = 0; f < 9; ++f) {
        PixelBuffer picture = frame(true, step.shift, step.change);
        composed.push_back(r->composedDraws());
        const Difference d = Compare(frame(false, step.shift, step.change), picture);
        EXPECT_EQ(d.bytes, 0u) << "frame " << f << ": bytes that differ, by up to " << d.most;
      }
      // Moved or changed ones are drawn as their draws until they hold still.
      EXPECT_EQ(composed.front(), step.first);
      EXPECT_EQ(composed.back(), Groups::kComposable);
    }
    EXPECT_EQ(r->composedBuilt(), 0) << "held still: taken before";
    EXPECT_GT(r->compositeBytes(), 0u);
    // A group moving every frame (an animation) is its draws in every frame, to the byte.
    for (int f = 0; f < 6; ++f) {
      SCOPED_TRACE("moving, frame " + std::to_string(f));
      PixelBuffer composed = frame(true, 3 + float(f) * 0.5f, false);
      EXPECT_EQ(r->composedDraws(), 0);
      const Difference d = Compare(frame(false, 3 + float(f) * 0.5f, false), composed);
      EXPECT_EQ(d.bytes, 0u) << "bytes that differ, by up to " << d.most;
    }
    // Groups not drawn any more let their pictures go, four frames on.
    frame(true, 0, false);
    for (int f = 0; f < 3; ++f) {
      r->BeginFrame(Color{20, 20, 40, 255});
      r->EndFrame();
    }
    EXPECT_GT(r->compositesKept(), 0u);
    r->BeginFrame(Color{20, 20, 40, 255});
    r->EndFrame();
    EXPECT_EQ(r->compositesKept(), 0u);
    EXPECT_EQ(r->compositeBytes(), 0u);
    // And the frame drawn with covered draws left out or cut is the one with every draw carried
    // out, on half output pixels too.
    for (float shift : {0.f, 0.5f, 1.5f}) {
      PixelBuffer culled = frame(false, shift, false);
      r->SetOcclusionCulling(false);
      const Difference d = Compare(frame(false, shift, false), culled);
      r->SetOcclusionCulling(true);
      EXPECT_EQ(d.bytes, 0u) << "culled at " << shift << ": bytes that differ, by up to " << d.most;
    }
  }
}

// A group nothing later in the frame touches has its picture read back once the frame is drawn
// (one wait for the driver a frame, not one a group); one with a draw over it afterwards (a toast
// over a banner, a badge hanging over the next) right after its own draws. Both pictures are the
// pixels the group's draws made, to the byte, at every window size.
TEST(Window, GroupsNothingCoversAreReadBackOnceTheFrameIsDrawn) {
  for (Vec2i size : {Vec2i{540, 960}, Vec2i{720, 1280}, Vec2i{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    auto window = OpenTestWindow(size);
    if (!window) return;
    SdlRenderer* r = GlRenderer(*window);
    if (!r) GTEST_SKIP() << "no GL in this display";
    Groups groups;
    auto cardTex = groups.card->TextureFor(*r, {64, 40});
    // Six groups apart from each other; the toast lies over group 2, one output pixel into it.
    auto frame = [&](bool compose, bool toast) {
      r->SetComposition(compose);
      r->BeginFrame(Color{20, 20, 40, 255});
      r->FillRect({0, 0, 1080, 1920}, Color{240, 240, 250, 255});
      for (int i = 0; i < 6; ++i) {
        const float y = 40 + float(i) * 300;
        r->BeginGroup(uint64_t(700 + i));
        r->FillRect({40, y, 1000, 250}, Color{255, 255, 255, 255});
        r->DrawTexture(*cardTex, {0, 0, 64, 40}, {40, y, 613.3f, 250}, Color::White());
        r->DrawTexture(*cardTex, {3, 2, 30, 20}, {700, y + 40.5f, 300, 120}, Color{90, 255, 255, 200});
        r->EndGroup();
      }
      if (toast) r->FillRect({300, 40 + 2 * 300 + 248, 400, 30}, Color{30, 30, 30, 220});
      PixelBuffer px;
      EXPECT_TRUE(r->ReadPixels(px));
      r->EndFrame();
      r->SetComposition(true);
      return px;
    };
    for (bool toast : {false, true}) {
      SCOPED_TRACE(toast ? "a toast over one" : "nothing over them");
      int built = 0, late = 0, composed = 0;
      for (int f = 0; f < 8; ++f) {
        PixelBuffer picture = frame(true, toast);
        built += r->composedBuilt();
        late += r->composedBuiltLate();
        composed = r->composedDraws();
        const Difference d = Compare(frame(false, toast), picture);
        EXPECT_EQ(d.bytes, 0u) << "frame " << f << ": bytes that differ, by up to " << d.most;
      }
      EXPECT_EQ(built, 6);
      EXPECT_EQ(late, toast ? 5 : 6);
      EXPECT_EQ(composed, 6);
      // Taken again from scratch for the next case.
      for (int f = 0; f < 5; ++f) {
        r->BeginFrame(Color{20, 20, 40, 255});
        r->EndFrame();
      }
    }
  }
}

// Groups stacked as a level's banners are, each one's lower part under the next one's opaque
// background: the part of each that shows is taken as its picture once the frame is drawn (no
// read in the middle of a frame) and drawn while the cover stays the same; when the one over it
// moves, closes or leaves more of it in sight, it is drawn as its draws and taken again. Every
// frame is the frame drawn with every draw, to the byte, on whole and on half output pixels.
TEST(Window, StackedGroupsShowTheirPartToTheByte) {
  for (Vec2i size : {Vec2i{540, 960}, Vec2i{720, 1280}, Vec2i{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    auto window = OpenTestWindow(size);
    if (!window) return;
    SdlRenderer* r = GlRenderer(*window);
    if (!r) GTEST_SKIP() << "no GL in this display";
    Groups groups;
    auto cardTex = groups.card->TextureFor(*r, {64, 40});
    auto glyphTex = groups.glyph->TextureFor(*r, {16, 16});
    constexpr int kStack = 10;
    // `shift` moves them all, `lift` the last (top) one up, `shown` how many are drawn.
    auto frame = [&](bool compose, float shift, float lift, int shown) {
      r->SetComposition(compose);
      r->BeginFrame(Color{20, 20, 40, 255});
      r->FillRect({0, 0, 1080, 1920}, Color{240, 240, 250, 255});
      for (int i = 0; i < shown; ++i) {
        const float x = 40 + shift, y = 100 + float(i) * 40 + shift - (i == kStack - 1 ? lift : 0.f);
        r->BeginGroup(uint64_t(900 + i));
        r->FillRect({x, y, 1000, 400}, Color{255, uint8_t(200 + i * 5), 255, 255});
        r->DrawTexture(*cardTex, {0, 0, 64, 40}, {x, y, 613.3f, 400}, Color::White());
        r->DrawTexture(*glyphTex, {0, 0, 16, 16}, {x + 640.25f, y + 10.5f, 301.7f, 28.1f}, Color{200, 40, 90, 230});
        r->DrawTexture(*glyphTex, {0, 0, 16, 16}, {x + 700, y + 200, 60, 60}, Color::White(), 12.f);
        r->EndGroup();
      }
      PixelBuffer px;
      EXPECT_TRUE(r->ReadPixels(px));
      r->EndFrame();
      r->SetComposition(true);
      return px;
    };
    for (float shift : {0.f, 1.f, 0.5f}) {
      SCOPED_TRACE("shifted by " + std::to_string(shift));
      struct Step {
        const char* what;
        float lift;
        int shown;
      };
      // The top one moves up (over more of the one beneath), back down (more of it in sight),
      // closes and comes back.
      const Step steps[] = {{"still", 0, kStack},     {"top one lifted", 20, kStack}, {"lifted more", 30.5f, kStack},
                            {"put back", 0, kStack},   {"top one closed", 0, kStack - 1},
                            {"shown again", 0, kStack}};
      for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        int built = 0, late = 0, composed = 0, first = -1;
        for (int f = 0; f < 8; ++f) {
          PixelBuffer picture = frame(true, shift, step.lift, step.shown);
          built += r->composedBuilt();
          late += r->composedBuiltLate();
          composed = r->composedDraws();
          if (first < 0) first = composed;
          const Difference d = Compare(frame(false, shift, step.lift, step.shown), picture);
          EXPECT_EQ(d.bytes, 0u) << "frame " << f << ": bytes that differ, by up to " << d.most;
        }
        EXPECT_EQ(composed, step.shown) << "each drawn as its picture once still";
        // The one whose cover changed (and the top one, moved or new) drawn as their draws first;
        // closing the top one leaves all of the one beneath in sight: its part put back.
        if (step.lift != 0 || step.shown != kStack) {
          EXPECT_LT(first, step.shown);
        }
        if (step.shown != kStack) {
          EXPECT_EQ(first, step.shown - 1);
        }
        EXPECT_EQ(late, built) << "every picture read back once the frame is drawn";
      }
      for (int f = 0; f < 5; ++f) {
        r->BeginFrame(Color{20, 20, 40, 255});
        r->EndFrame();
      }
    }
  }
}

// Screens of big groups: the pictures kept never pass their budget, a quarter of a screen of
// pixels (or one group) is read back mid-frame a frame and a screen in all; the frames stay exact.
TEST(Window, ComposedPicturesKeepWithinTheirBudget) {
  auto window = OpenTestWindow({1080, 1920});
  if (!window) return;
  SdlRenderer* r = GlRenderer(*window);
  if (!r) GTEST_SKIP() << "no GL in this display";
  auto frame = [&](bool compose, int first) {
    r->SetComposition(compose);
    r->BeginFrame(Color{0, 0, 0, 255});
    // Twenty groups of a third of a screen each, twelve shown a frame from `first` on.
    for (int i = first; i < first + 12; ++i) {
      const float y = float(i % 3) * 640;
      r->BeginGroup(uint64_t(500 + i));
      r->FillRect({0, y, 1080, 640}, Color{uint8_t(10 * i), 90, 200, 255});
      r->FillRect({100 + float(i) * 20, y + 100, 300, 200.5f}, Color{250, 250, 20, 128});
      r->EndGroup();
    }
    PixelBuffer px;
    EXPECT_TRUE(r->ReadPixels(px));
    r->EndFrame();
    r->SetComposition(true);
    return px;
  };
  size_t most = 0;
  for (int f = 0; f < 24; ++f) {
    const int first = (f / 3) % 9;
    PixelBuffer composed = frame(true, first);
    EXPECT_LE(r->compositeBytes(), r->compositeBudget());
    EXPECT_LE(r->composedBuilt() - r->composedBuiltLate(), 1)
        << "a quarter of a screen read back mid-frame a frame, or one group";
    EXPECT_LE(r->composedBuilt(), 3) << "a screen of pixels read back a frame";
    most = std::max(most, r->compositeBytes());
    EXPECT_EQ(Compare(frame(false, first), composed).bytes, 0u);
  }
  EXPECT_GT(most, r->compositeBudget() / 2) << "the budget was reached";
}

// The game's own banners, every size of them, forty on screen: the frame with each banner
// composed is the one with every draw carried out, to the byte, still, moving and animated.
TEST(Window, BannersComposedGiveTheSameFrameToTheByte) {
  for (Vec2i size : {Vec2i{540, 960}, Vec2i{720, 1280}, Vec2i{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    auto window = OpenTestWindow(size);
    if (!window) return;
    SdlRenderer* r = GlRenderer(*window);
    if (!r) GTEST_SKIP() << "no GL in this display";
    Log::SetConsole(false);
    Resources::ApplySettings();
    Engine engine{EngineOptions{}};
    engine.SetRenderer(r);
    engine.scene().AddChild("TimerManager")->AddComponent<game::TimerManager>();
    engine.scene().AddChild("GameDataManager")->AddComponent<game::GameDataManager>();
    auto* ads = engine.scene().AddChild("AdsManager")->AddComponent<game::AdsManager>();
    engine.Step();
    ads->Init();
    auto& net = sdk::ads::AdNetwork::Get();
    sdk::ads::AdSettings s = net.settings();
    s.latencyMin = s.latencyMax = 0;
    s.fillRate = 1;
    s.bannerRefresh = 0;
    net.SetSettings(s);
    net.SetLogDebug(false);
    ads->Load();
    for (int i = 0; i < 600 && !net.AllSettled(); ++i) engine.Step();
    auto* table = game::GameDataManager::ins->广告位类型Data.get();
    int y = game::Sizi::top, shown = 0;
    std::vector<std::pair<std::string, game::SiziData>> shownAds;
    for (const auto& [sub, row] : table->GetTypeList(3))
      for (const std::string& id : table->Get广告位类型List(row)) {
        if (shown++ >= 40) break;
        const int h = game::Sizi::BannerHeight(*row);
        if (y + h > 1920 - game::Sizi::bottom) y = game::Sizi::top;
        const game::SiziData at{game::Sizi::left, y, game::Sizi::AdWidth(), h};
        ads->Show(game::AdsType::Banner, id, at);
        shownAds.push_back({id, at});
        y += h + game::Sizi::distance;
      }
    for (int i = 0; i < 30; ++i) {
      engine.Step();
      Sprite::WaitForRasters();
    }
    auto frame = [&](bool compose) {
      r->SetComposition(compose);
      r->BeginFrame(Color{0, 0, 0, 255});
      engine.ui().Draw(*r, engine.canvas(), engine.overlay());
      PixelBuffer px;
      EXPECT_TRUE(r->ReadPixels(px));
      r->EndFrame();
      r->SetComposition(true);
      return px;
    };
    // The composed frame is compared with the frames drawn as every draw just before and just
    // after it: art the workers finish in between (a label newly needed at a moved banner's
    // place) changes one of them, never both.
    int composedCount = 0;
    auto exact = [&](const char* what, uint64_t key = 0) {
      SCOPED_TRACE(what);
      Sprite::WaitForRasters();
      PixelBuffer before = frame(false);
      PixelBuffer composed = frame(true);
      composedCount = r->composedDraws();
      const bool drawnComposed = key ? r->drewComposed(key) : r->composedDraws() > 0;
      PixelBuffer after = frame(false);
      const Difference d = Compare(before, composed), e = Compare(after, composed);
      // While a banner moves or changes it is drawn as its draws, and on a busy machine the two
      // frames drawn as every draw around it can differ themselves at that banner's edges (what
      // the workers and the frame's time allow differs); a frame that composed nothing of that
      // banner then says nothing about pictures. A banner drawn as its picture is always held
      // to the frames around it.
      const bool undecided = key && !drawnComposed && Compare(before, after).bytes != 0;
      EXPECT_TRUE(d.bytes == 0 || e.bytes == 0 || undecided)
          << "bytes that differ, by up to " << d.most << ", " << e.most << ": " << d.bytes << ", " << e.bytes;
      return drawnComposed;
    };
    // Pictures are taken a quarter of a screen of pixels a frame: every banner's within a few.
    auto settle = [&] {
      for (int i = 0; i < 3; ++i) {
        engine.Step();
        Sprite::WaitForRasters();
      }
      frame(true);
      for (int i = 0; i < 12 && r->composedBuilt() > 0; ++i) frame(true);
      EXPECT_EQ(r->composedBuilt(), 0);
    };
    settle();
    // Every banner left in sight (the later ones cover the earlier) is composed, at 540x960 on
    // half output pixels (the banners' left edge at 25 logical pixels).
    EXPECT_TRUE(exact("still"));
    EXPECT_GE(composedCount, 7);
    // The banner shown last (wholly in sight) moves a logical pixel a frame (half an output pixel
    // at 540x960), then holds still.
    ASSERT_FALSE(shownAds.empty());
    auto* view = sdk::ads::AdNetwork::Get().banner().ViewOf(shownAds.back().first);
    ASSERT_NE(view, nullptr);
    auto* marker = view->node()->GetComponent<ComposedOnce>();
    ASSERT_NE(marker, nullptr);
    const uint64_t key = marker->serial();
    EXPECT_TRUE(exact("still, the one to move", key));
    for (int f = 0; f < 4; ++f) {
      view->node()->rect().anchoredPosition.y += 1;
      engine.Step();
      EXPECT_FALSE(exact("moving", key));
    }
    settle();
    EXPECT_TRUE(exact("moved and still", key));
    // Its headline changes colour every frame (as an animation would): drawn as its draws.
    Text* headline = nullptr;
    std::function<void(Node&)> find = [&](Node& n) {
      for (auto& c : n.children()) {
        if (!headline) headline = c->GetComponent<Text>();
        find(*c);
      }
    };
    find(*view->node());
    ASSERT_NE(headline, nullptr);
    const Color was = headline->color;
    for (int f = 0; f < 4; ++f) {
      headline->color = f % 2 ? was : Color{200, 20, 20, 255};
      engine.Step();
      EXPECT_FALSE(exact("animated", key));
    }
    headline->color = was;
    settle();
    EXPECT_TRUE(exact("animation over", key));
    // Closed banners let their pictures go.
    for (const auto& [id, at] : shownAds) ads->Close(game::AdsType::Banner, id, at.w, at.h);
    for (int i = 0; i < 5; ++i) engine.Step();
    EXPECT_EQ(r->compositesKept(), 0u);
    EXPECT_EQ(r->compositeBytes(), 0u);
    engine.SetRenderer(nullptr);
  }
}
